#pragma once
// CameraAxisInputMapper: feeds the touch axes into the virtual-camera system, so cameras that read input
// axes by name read the touch controls. Enabling installs HandleAxisInputDelegate as the global
// input-axis provider (replacing any other); disabling clears the provider (every axis then reads 0).
// The installed provider holds only a handle to this component: once it is gone the provider reads 0.
//
// Only "Mouse X" and "Mouse Y" are answered; any other name reads 0 with the warning
// "Input <name> not recognized." — once per name, since cameras ask for their axes every frame.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/vcam/CameraRecomposer.h"

namespace Game::Utility {

class CameraAxisInputMapper : public platform::Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;

    float HandleAxisInputDelegate(std::string_view axisName);

    void Serialize(platform::Archive& archive) override;

protected:
    platform::Ref<platform::CameraRecomposer> cameraRecomposer;
    float targetZoomScale = 1.0f;

private:
    std::vector<std::string> warned_;
};

}  // namespace Game::Utility
