#pragma once
// CameraTargetProvider: when enabled, gives a virtual camera the transform a variable asset holds now,
// as both its follow and its look-at target. Without an authored camera the first one on this object or
// below it is used; without a camera or a variable nothing happens.
#include "Game/Variables.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/vcam/VirtualCamera.h"

namespace Game::Utility {

class CameraTargetProvider : public platform::Behaviour {
public:
    void OnEnable() override;

    void Serialize(platform::Archive& archive) override;

    platform::Ref<TransformVariableSO> m_variable;
    platform::Ref<platform::VirtualCamera> m_virtualCamera;
};

}  // namespace Game::Utility
