/*
 * Fills one speaker panel from plain values, treating each of its three widgets as optional on its
 * own.
 */
#include "Game/DialogueSystem/DialogueSpeakerUI.h"

#include "platform/core/Archive.h"

namespace Game::DialogueSystem {

void DialogueSpeakerUI::UpdateUI(std::string_view speakerName, platform::Sprite* speakerIcon,
                                 std::string_view text) {
    if (platform::Text* label = nameText.get()) label->SetText(speakerName);
    // A null icon is assigned too, so a line without a portrait does not keep the one from the
    // previous speaker.
    if (platform::Image* image = icon.get()) image->sprite(speakerIcon);
    if (UI::TextTyper* typer = dialogueText.get()) typer->Play(text);
}

void DialogueSpeakerUI::Serialize(platform::Archive& archive) {
    platform::Behaviour::Serialize(archive);
    archive.Field("nameText", nameText);
    archive.Field("icon", icon);
    archive.Field("dialogueText", dialogueText);
}

}  // namespace Game::DialogueSystem
