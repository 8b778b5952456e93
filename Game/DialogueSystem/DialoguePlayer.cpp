/*
 * Passes a tree's callbacks on to the player's own bindable events. Enabling subscribes and
 * rewinds the tree, ShowNextDialogue pushes it forward, and the resulting line or completion comes
 * back through the subscriptions.
 */
#include "Game/DialogueSystem/DialoguePlayer.h"

#include "platform/core/Archive.h"

namespace Game::DialogueSystem {

void DialoguePlayer::OnEnable() {
    DialogueTreeSO* tree = dialogueTree.get();
    if (!tree) return;
    attachedTree_ = dialogueTree;
    // The callbacks capture a Ref instead of a bare this and check it before each call, so they do
    // nothing once it no longer resolves.
    const platform::Ref<DialoguePlayer> self(this);
    completedToken_ = tree->onDialoguesCompleted.Subscribe([self] {
        if (DialoguePlayer* p = self.get()) p->OnDialoguesCompleted();
    });
    updatedToken_ = tree->onCurrentDialogueUpdated.Subscribe([self](const Dialogue& line) {
        if (DialoguePlayer* p = self.get()) p->OnDialogueUpdated(line);
    });
    tree->MoveToDialogue(0);
}

void DialoguePlayer::OnDisable() {
    if (DialogueTreeSO* tree = attachedTree_.get()) {
        tree->onDialoguesCompleted.Unsubscribe(completedToken_);
        tree->onCurrentDialogueUpdated.Unsubscribe(updatedToken_);
    }
    attachedTree_ = {};
    completedToken_ = {};
    updatedToken_ = {};
}

void DialoguePlayer::ShowNextDialogue() {
    if (DialogueTreeSO* tree = dialogueTree.get()) tree->ProgressDialogueTree();
}

void DialoguePlayer::OnDialogueUpdated(const Dialogue& dialogue) {
    onCurrentDialogueUpdated.Invoke(dialogue);
}

void DialoguePlayer::OnDialoguesCompleted() {
    onDialoguesCompleted.Invoke();
}

void DialoguePlayer::Serialize(platform::Archive& archive) {
    platform::Behaviour::Serialize(archive);
    archive.Field("dialogueTree", dialogueTree);
    archive.Field("onCurrentDialogueUpdated", onCurrentDialogueUpdated);
    archive.Field("onDialoguesCompleted", onDialoguesCompleted);
}

}  // namespace Game::DialogueSystem
