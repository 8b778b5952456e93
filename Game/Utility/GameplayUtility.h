#pragma once
// GameplayUtility: pauses and resumes gameplay and switches the player's controls and the gameplay
// display. The time scale, the audio pause and GameState::isPlaying it sets are process-wide and stay
// as last set across scene loads.
#include "Game/DialogueSystem/DialoguePlayer.h"
#include "Game/SingletonBehaviour.h"
#include "platform/core/Archive.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace Game::Utility {

class GameplayUtility : public SingletonBehaviour<GameplayUtility> {
public:
    // Bindable.
    // Time scale 0 and audio paused when `active`, else 1 and playing; then controls off when `active`.
    void PauseGame(bool active);
    // GameState::isPlaying and the gameplay display follow `active`.
    void EnableControls(bool active);
    void EnterGameplay();
    // Time runs and audio plays, but controls and the display are off.
    void EnterCutScene();

    void Serialize(platform::Archive& archive) override;

    platform::Ref<platform::GameObject> gameplayUI;
    platform::Ref<DialogueSystem::DialoguePlayer> objectivePanel;
};

}  // namespace Game::Utility
