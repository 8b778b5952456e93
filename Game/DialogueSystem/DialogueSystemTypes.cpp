/*
 * Enters the dialogue classes in the type registry, each with its base class, its registered name
 * and menu-style path, and the methods that can be bound by name.
 */
#include "Game/DialogueSystem/DialogueSystemTypes.h"

#include "Game/DialogueSystem/DialoguePlayer.h"
#include "Game/DialogueSystem/DialogueSpeakerUI.h"
#include "Game/DialogueSystem/DialogueTreeSO.h"
#include "Game/DialogueSystem/DialogueUI.h"
#include "platform/reflect/TypeRegistry.h"

namespace Game::DialogueSystem {

void RegisterDialogueSystemTypes(platform::TypeRegistry& registry) {
    using platform::Behaviour;
    // The names are plain strings, so renaming a C++ class or method does not change them; content
    // that refers to a name needs it to stay as it is.
    registry
        .Register<DialogueTreeSO, platform::DataAsset>("Game.DialogueSystem.DialogueTreeSO",
                                                       "Game/Dialogue System/Dialogue Tree")
        .Method<&DialogueTreeSO::MoveToDialogue>("MoveToDialogue")
        .Method<&DialogueTreeSO::ProgressDialogueTree>("ProgressDialogueTree")
        .Method<&DialogueTreeSO::ResetDialogueTree>("ResetDialogueTree");
    registry
        .Register<DialoguePlayer, Behaviour>("Game.DialogueSystem.DialoguePlayer",
                                             "Game/Dialogue System/Dialogue Player")
        .Method<&DialoguePlayer::ShowNextDialogue>("ShowNextDialogue");
    // No method is entered here, so the panel's three-argument UpdateUI is reached from C++ and
    // not through a binding by name.
    registry.Register<DialogueSpeakerUI, Behaviour>("Game.DialogueSystem.DialogueSpeakerUI",
                                                    "Game/Dialogue System/Dialogue Speaker UI");
    registry
        .Register<DialogueUI, Behaviour>("Game.DialogueSystem.DialogueUI", "Game/Dialogue System/Dialogue UI")
        .Method<&DialogueUI::UpdateUI>("UpdateUI");
}

}  // namespace Game::DialogueSystem
