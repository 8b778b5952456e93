#pragma once
// DialoguePlayer: plays a dialogue tree. Enabling attaches to the tree and shows its first line;
// ShowNextDialogue advances; the tree's completion is passed on through onDialoguesCompleted.
//
// The player remembers the tree it attached to, so disabling always detaches from that tree — also
// when dialogueTree was replaced while the player was enabled (the new tree plays from the next
// enable). A player without a tree does nothing.
#include "Game/BindableEvents.h"
#include "Game/DialogueSystem/DialogueEvent.h"
#include "Game/DialogueSystem/DialogueTreeSO.h"
#include "platform/core/Behaviour.h"
#include "platform/core/CallbackList.h"
#include "platform/core/Ref.h"

namespace Game::DialogueSystem {

class DialoguePlayer : public platform::Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;

    void ShowNextDialogue();

    void Serialize(platform::Archive& archive) override;

    platform::Ref<DialogueTreeSO> dialogueTree;
    DialogueEvent onCurrentDialogueUpdated;
    VoidBindableEvent onDialoguesCompleted;

private:
    void OnDialogueUpdated(const Dialogue& dialogue);
    void OnDialoguesCompleted();

    platform::Ref<DialogueTreeSO> attachedTree_;
    platform::CallbackToken completedToken_{};
    platform::CallbackToken updatedToken_{};
};

}  // namespace Game::DialogueSystem
