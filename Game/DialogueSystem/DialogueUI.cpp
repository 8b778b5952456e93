/*
 * Switches the three panel references so that the two not matching the line are deactivated first,
 * then the match is activated and handed the speaker's name, icon and text.
 */
#include "Game/DialogueSystem/DialogueUI.h"

#include "platform/core/Archive.h"
#include "platform/core/GameObject.h"

namespace Game::DialogueSystem {

namespace {
void Hide(const platform::Ref<DialogueSpeakerUI>& panel) {
    if (DialogueSpeakerUI* p = panel.get()) p->gameObject().SetActive(false);
}
}  // namespace

void DialogueUI::UpdateUI(const Dialogue& dialogue) {
    DialogueSpeakerUI* shown = nullptr;
    switch (dialogue.dialogueType) {
        case DialogueType::DialogueOnly:
            Hide(speaker2);
            Hide(speaker1);
            shown = dialogueOnly.get();
            break;
        case DialogueType::Speaker1:
            Hide(dialogueOnly);
            Hide(speaker2);
            shown = speaker1.get();
            break;
        case DialogueType::Speaker2:
            Hide(dialogueOnly);
            Hide(speaker1);
            shown = speaker2.get();
            break;
        // Returning before any Hide call is what leaves the panels as they were for an unlisted
        // type.
        default:
            return;
    }
    // The two other panels are already hidden here, so a missing match ends with the previous line
    // gone and nothing new shown.
    if (!shown) return;
    shown->gameObject().SetActive(true);
    shown->UpdateUI(dialogue.speakerName, dialogue.speakerIcon.get(), dialogue.value);
}

void DialogueUI::Serialize(platform::Archive& archive) {
    platform::Behaviour::Serialize(archive);
    archive.Field("speaker2", speaker2);
    archive.Field("speaker1", speaker1);
    archive.Field("dialogueOnly", dialogueOnly);
}

}  // namespace Game::DialogueSystem
