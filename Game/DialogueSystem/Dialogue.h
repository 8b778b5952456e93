#pragma once
// Dialogue: one line of a dialogue tree — its text, the panel that shows it, and who speaks to whom.
#include <string>

#include "Game/DialogueSystem/DialogueType.h"
#include "platform/core/Archive.h"
#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"

namespace Game::DialogueSystem {

struct Dialogue {
    std::string name;
    std::string value;
    DialogueType dialogueType = DialogueType::DialogueOnly;
    platform::Ref<platform::Sprite> speakerIcon;
    std::string speakerName;
    platform::Ref<platform::Sprite> listenerIcon;
    std::string listenerName;

    void Serialize(platform::Archive& archive) {
        archive.Field("name", name);
        archive.Field("value", value);
        archive.Field("dialogueType", dialogueType);
        archive.Field("speakerIcon", speakerIcon);
        archive.Field("speakerName", speakerName);
        archive.Field("listenerIcon", listenerIcon);
        archive.Field("listenerName", listenerName);
    }
};

}  // namespace Game::DialogueSystem
