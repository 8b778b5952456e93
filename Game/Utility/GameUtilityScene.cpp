/*
 * Forwards link and quit requests to the application, and sets time scale and audio pause together
 * from a single value.
 */
#include "Game/Utility/GameUtilityScene.h"

#include <algorithm>
#include <limits>

#include "platform/audio/AudioListener.h"
#include "platform/core/Application.h"
#include "platform/core/Time.h"

namespace Game::Utility {

void GameUtilityScene::LoadURL(const std::string& url) {
    platform::Application::OpenURL(url);
}

void GameUtilityScene::QuitApplication() {
    platform::Application::Quit();
}

void GameUtilityScene::SetTimeScale(float value) {
    // For example, 2 becomes 1, 0.5 runs at half speed with audio playing, and -1 becomes 0, which
    // pauses audio.
    const float v = std::clamp(value, 0.0f, 1.0f);
    platform::Time::timeScale(v);
    // Anything below the smallest positive float is a stop.
    platform::AudioListener::pause(v < std::numeric_limits<float>::denorm_min());
}

}  // namespace Game::Utility
