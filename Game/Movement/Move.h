#pragma once
// Move: every frame, translates its object along one of its own axes at `m_speed` units per second of
// scaled time. The speed is read every frame; a random range is drawn once, so it stays constant.
#include "Game/Axis.h"
#include "Game/MultiOptionValues.h"
#include "platform/core/Behaviour.h"

namespace Game::Movement {

class Move : public platform::Behaviour {
public:
    void Update() override;

    void Serialize(platform::Archive& archive) override;

    MultiOptionFloat m_speed;
    Axis m_axis = Axis::X;
};

}  // namespace Game::Movement
