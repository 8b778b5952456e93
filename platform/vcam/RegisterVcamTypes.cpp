/*
 * Registers the virtual camera types under their names and menu paths, with the methods that can
 * be called by name. The core types go first, because each entry here names Behaviour as its base.
 */
#include "platform/vcam/RegisterVcamTypes.h"

#include "platform/reflect/TypeRegistry.h"
#include "platform/vcam/CameraRecomposer.h"
#include "platform/vcam/DollyPath.h"
#include "platform/vcam/VirtualCamera.h"

namespace platform {

void RegisterVcamTypes(TypeRegistry& registry) {
    RegisterCoreTypes(registry);
    // The accessors share one name for getter and setter, so the cast to a member pointer type
    // selects the overload that takes a value.
    registry.Register<VirtualCamera, Behaviour>("VirtualCamera", "Cameras/Virtual Camera")
        .Method<static_cast<void (VirtualCamera::*)(int)>(&VirtualCamera::priority)>("set_priority")
        .Method<&VirtualCamera::Prioritize>("Prioritize");
    registry.Register<CameraRecomposer, Behaviour>("CameraRecomposer", "Cameras/Camera Recomposer")
        .Method<static_cast<void (CameraRecomposer::*)(float)>(&CameraRecomposer::tilt)>("set_tilt")
        .Method<static_cast<void (CameraRecomposer::*)(float)>(&CameraRecomposer::pan)>("set_pan")
        .Method<static_cast<void (CameraRecomposer::*)(float)>(&CameraRecomposer::dutch)>("set_dutch")
        .Method<static_cast<void (CameraRecomposer::*)(float)>(&CameraRecomposer::zoomScale)>(
            "set_zoomScale");
    registry.Register<DollyPath, Behaviour>("DollyPath", "Cameras/Dolly Path");
}

}  // namespace platform
