#pragma once
// SelfDestruct: destroys its object `_delay` seconds of scaled time after Descruct() (called on enable
// when playOnAwake). Each call schedules one more destroy; the first to come due destroys the object.
// The pending destroys belong to this component, so deactivating the object (Disable() included)
// cancels them. Disable() deactivates the object at once without destroying it.
#include "platform/core/Behaviour.h"

namespace platform {
class Routine;
}

namespace Game::Utility {

class SelfDestruct : public platform::Behaviour {
public:
    void OnEnable() override;

    void Descruct();
    void Disable();

    void Serialize(platform::Archive& archive) override;

    bool playOnAwake = true;
    float _delay = 1.0f;

private:
    platform::Routine DestroyAfter(float seconds);
};

}  // namespace Game::Utility
