#pragma once
// RotateAroundBehaviour: every frame, orbits its object about the world-space line through the pivot's
// current position along a world axis, by `speed` degrees per second of scaled time; position and
// orientation both turn. Without a pivot transform nothing happens.
#include "Game/Axis.h"
#include "Game/References.h"
#include "platform/core/Behaviour.h"

namespace Game::Movement {

class RotateAroundBehaviour : public platform::Behaviour {
public:
    void Update() override;

    void Serialize(platform::Archive& archive) override;

    TransformReference around;
    Axis rotateAxis = Axis::X;
    float speed = 1.0f;
};

}  // namespace Game::Movement
