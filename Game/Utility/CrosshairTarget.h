#pragma once
// CrosshairTarget: keeps its object on the point where the aim meets the world. Every frame it casts
// the RayCaster's ray (its origin, length, layers and trigger rule) along the forward direction of the
// transform `aimLookAt` holds (normally the camera) and moves its object to the hit; on a miss the
// object stays at its last hit. Without an aim transform nothing happens.
#include "Game/RayCaster.h"
#include "Game/Variables.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace Game::Utility {

class CrosshairTarget : public platform::Behaviour {
public:
    void Update() override;

    void Serialize(platform::Archive& archive) override;

    platform::Ref<TransformVariableSO> aimLookAt;
    RayCaster m_rayCaster;
};

}  // namespace Game::Utility
