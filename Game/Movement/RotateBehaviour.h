#pragma once
// RotateBehaviour: every frame, spins its object about one of its own axes by `speed` degrees per
// second of the chosen frame time (scaled, physics step or unscaled).
#include "Game/Axis.h"
#include "Game/DeltaTime.h"
#include "platform/core/Behaviour.h"

namespace Game::Movement {

class RotateBehaviour : public platform::Behaviour {
public:
    void Update() override;

    void Serialize(platform::Archive& archive) override;

    Axis rotateAxis = Axis::X;
    float speed = 1.0f;
    DeltaTime m_deltaTime;
};

}  // namespace Game::Movement
