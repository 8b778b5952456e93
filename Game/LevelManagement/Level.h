#pragma once
// Level: the hub on the root of every level template — start, win and loss of the level. The
// mission's end events reach FinishLevel and LevelFailed through authored listeners; the level
// manager calls StartLevel.
#include "Game/BindableEvents.h"
#include "platform/core/Behaviour.h"

namespace Game::LevelManagement {

class Level : public platform::Behaviour {
public:
    // Bindable. Invokes onLevelStart.
    virtual void StartLevel();
    // Bindable. Invokes onLevelFinished, then lets the level manager record the win.
    virtual void FinishLevel();
    // Bindable. Invokes onLevelFailed, then the level manager's onLevelFailed. Saves nothing.
    virtual void LevelFailed();

    void Serialize(platform::Archive& archive) override;

    // Events
    VoidBindableEvent onLevelStart;
    VoidBindableEvent onLevelFinished;
    VoidBindableEvent onLevelFailed;
};

}  // namespace Game::LevelManagement
