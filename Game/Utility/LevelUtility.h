#pragma once
// LevelUtility: beside a level's Level component, shows the level's objective as a dialogue whenever
// the level starts, and forwards pause and control requests of the level's events and cutscenes to
// the gameplay utility.
//
// The objective listener is added when the component is created and removed when it is destroyed,
// so a level that outlives this component never calls into it. Without a Level on its own object, or
// with a gameplay utility that has no objective panel, an error is logged and nothing is shown; a
// missing gameplay utility gets the singleton lookup's warning.
#include "Game/DialogueSystem/DialogueTreeSO.h"
#include "platform/core/Behaviour.h"
#include "platform/core/CallbackList.h"
#include "platform/core/Ref.h"

namespace Game::LevelManagement {
class Level;
}

namespace Game::Utility {

class LevelUtility : public platform::Behaviour {
public:
    void Awake() override;
    void OnDestroy() override;

    // Bindable.
    // Gives the objective to the gameplay utility's objective panel and activates the panel.
    void ShowObjectivePanel();
    void PauseGame(bool active);
    void EnableControls(bool active);
    void EnterGameplay();

    void Serialize(platform::Archive& archive) override;

    platform::Ref<DialogueSystem::DialogueTreeSO> objective;

private:
    platform::Ref<LevelManagement::Level> level_;
    platform::CallbackToken startToken_{};
};

}  // namespace Game::Utility
