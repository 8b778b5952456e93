#pragma once
// DialogueUI: shows a dialogue line on the panel of its type and hides the two others. A line of an
// unknown type changes nothing; a missing panel is skipped (an authoring error).
#include "Game/DialogueSystem/Dialogue.h"
#include "Game/DialogueSystem/DialogueEvent.h"  // a line as a bindable argument
#include "Game/DialogueSystem/DialogueSpeakerUI.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace Game::DialogueSystem {

class DialogueUI : public platform::Behaviour {
public:
    void UpdateUI(const Dialogue& dialogue);

    void Serialize(platform::Archive& archive) override;

    platform::Ref<DialogueSpeakerUI> speaker2;
    platform::Ref<DialogueSpeakerUI> speaker1;
    platform::Ref<DialogueSpeakerUI> dialogueOnly;
};

}  // namespace Game::DialogueSystem
