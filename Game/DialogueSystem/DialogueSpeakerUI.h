#pragma once
// DialogueSpeakerUI: one speaker panel — an optional name label, an optional portrait and the typer
// that types the line out. Without a typer the line is not shown (the name and portrait still are).
#include <string_view>

#include "Game/UI/TextTyper.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Game::DialogueSystem {

class DialogueSpeakerUI : public platform::Behaviour {
public:
    void UpdateUI(std::string_view speakerName, platform::Sprite* speakerIcon, std::string_view dialogueText);

    void Serialize(platform::Archive& archive) override;

    platform::Ref<platform::Text> nameText;
    platform::Ref<platform::Image> icon;
    platform::Ref<UI::TextTyper> dialogueText;
};

}  // namespace Game::DialogueSystem
