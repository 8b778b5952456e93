/*
 * Switches time, audio, controls and display between paused, playing and cutscene states.
 * PauseGame sets time and audio, then calls EnableControls with the opposite flag.
 */
#include "Game/Utility/GameplayUtility.h"

#include "Game/GameState.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Time.h"

namespace Game::Utility {

void GameplayUtility::PauseGame(bool active) {
    platform::Time::timeScale(active ? 0.0f : 1.0f);
    platform::AudioListener::pause(active);
    EnableControls(!active);
}

void GameplayUtility::EnableControls(bool active) {
    GameState::isPlaying(active);
    if (gameplayUI.get()) gameplayUI->SetActive(active);
}

void GameplayUtility::EnterGameplay() {
    PauseGame(false);
}

void GameplayUtility::EnterCutScene() {
    PauseGame(false);
    // Must come after PauseGame(false), which turns the controls on; in the reverse order the
    // cutscene would run with them enabled.
    EnableControls(false);
}

void GameplayUtility::Serialize(platform::Archive& archive) {
    SingletonBehaviour::Serialize(archive);
    archive.Field("gameplayUI", gameplayUI);
    archive.Field("objectivePanel", objectivePanel);
}

}  // namespace Game::Utility
