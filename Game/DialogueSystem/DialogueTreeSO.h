#pragma once
// DialogueTreeSO: an ordered list of dialogue lines and a cursor, shared by every player of the tree.
//
// MoveToDialogue clamps into the lines and tells the line listeners; ProgressDialogueTree advances and
// tells them, or, on the last line, marks the tree completed and tells the completion listeners (every
// further call reports completion again). ResetDialogueTree tells nobody. Listeners receive a copy of
// the line, so one that edits the tree while it is told cannot pull the line from under the others.
//
// Authoring errors handled quietly: a tree without lines shows nothing and completes on the first
// progress call; an authored cursor outside the lines is brought back into them before it is used.
#include <cstdint>
#include <vector>

#include "Game/DialogueSystem/Dialogue.h"
#include "platform/core/CallbackList.h"
#include "platform/core/DataAsset.h"

namespace Game::DialogueSystem {

class DialogueTreeSO : public platform::DataAsset {
public:
    void OnEnable() override;

    void MoveToDialogue(std::int32_t index);
    void ProgressDialogueTree();
    void ResetDialogueTree();

    // The line at the cursor; null for a tree without lines.
    const Dialogue* currentDialogue() const;

    void Serialize(platform::Archive& archive) override;

    std::vector<Dialogue> dialogues;
    bool hasCompleted = false;
    std::int32_t currentDialogueIndex = 0;
    platform::CallbackList<> onDialoguesCompleted;
    platform::CallbackList<const Dialogue&> onCurrentDialogueUpdated;

private:
    std::int32_t Clamp(std::int32_t index) const;
    void TellCurrent();
};

}  // namespace Game::DialogueSystem
