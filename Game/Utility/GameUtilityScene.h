#pragma once
// GameUtilityScene: application-level actions for authored events - open a link, quit, set the time
// scale. Links go through Application::OpenURL, which opens only http, https and mailto links and
// refuses anything else with a warning.
#include <string>

#include "platform/core/Behaviour.h"

namespace Game::Utility {

class GameUtilityScene : public platform::Behaviour {
public:
    // Bindable.
    void LoadURL(const std::string& url);
    void QuitApplication();
    // Clamped to 0..1; audio is paused exactly when the result is 0.
    void SetTimeScale(float value);
};

}  // namespace Game::Utility
