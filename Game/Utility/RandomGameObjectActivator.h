#pragma once
// RandomGameObjectActivator: activates or deactivates one of its objects chosen uniformly at random
// (whether or not it was already in that state), or deactivates them all. With an empty list nothing
// happens; a chosen entry that is missing is skipped.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace Game::Utility {

class RandomGameObjectActivator : public platform::Behaviour {
public:
    void EnableRandom();
    void DisableRandom();
    void DisableAll();

    void Serialize(platform::Archive& archive) override;

    std::vector<platform::Ref<platform::GameObject>> gameObjects;

private:
    void SetRandom(bool active);
};

}  // namespace Game::Utility
