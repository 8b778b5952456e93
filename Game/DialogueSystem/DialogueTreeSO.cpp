/*
 * Moves a cursor through the dialogue lines and announces each move to subscribers. Every path
 * that reads a line passes the cursor through Clamp first.
 */
#include "Game/DialogueSystem/DialogueTreeSO.h"

#include "platform/core/Archive.h"

namespace Game::DialogueSystem {

void DialogueTreeSO::OnEnable() {
    // Tells the current line again only if somebody subscribed before the asset was enabled.
    if (onCurrentDialogueUpdated.count() > 0) TellCurrent();
}

// With three lines, 7 becomes 2 and -1 becomes 0. An empty tree also gives 0, which is no valid
// index, so callers check for emptiness before indexing.
std::int32_t DialogueTreeSO::Clamp(std::int32_t index) const {
    const auto last = static_cast<std::int32_t>(dialogues.size()) - 1;
    if (index > last) index = last;
    return index < 0 ? 0 : index;
}

const Dialogue* DialogueTreeSO::currentDialogue() const {
    if (dialogues.empty()) return nullptr;
    return &dialogues[static_cast<std::size_t>(Clamp(currentDialogueIndex))];
}

void DialogueTreeSO::TellCurrent() {
    const Dialogue* line = currentDialogue();
    if (!line) return;
    const Dialogue copy = *line;
    onCurrentDialogueUpdated.Raise(copy);
}

void DialogueTreeSO::MoveToDialogue(std::int32_t index) {
    currentDialogueIndex = Clamp(index);
    TellCurrent();
}

void DialogueTreeSO::ProgressDialogueTree() {
    currentDialogueIndex = Clamp(currentDialogueIndex);
    const auto last = static_cast<std::int32_t>(dialogues.size()) - 1;
    // In an empty tree last is -1, so 0 < -1 fails and the call goes straight to completion.
    if (currentDialogueIndex < last) {
        ++currentDialogueIndex;
        TellCurrent();
        return;
    }
    hasCompleted = true;
    onDialoguesCompleted.Raise();
}

void DialogueTreeSO::ResetDialogueTree() {
    hasCompleted = false;
    currentDialogueIndex = 0;
}

void DialogueTreeSO::Serialize(platform::Archive& archive) {
    platform::DataAsset::Serialize(archive);
    archive.Field("dialogues", dialogues);
    archive.Field("hasCompleted", hasCompleted);
    archive.Field("currentDialogueIndex", currentDialogueIndex);
}

}  // namespace Game::DialogueSystem
