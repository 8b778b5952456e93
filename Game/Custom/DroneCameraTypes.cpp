/*
 * Registers the drone camera, aiming and crosshair components with the type registry, each with
 * Behaviour as its base. The controller, the recomposer settings and the path value setter also
 * list methods by name; the others are registered as types alone.
 */
#include "Game/Custom/DroneCameraTypes.h"

#include <cstdint>

#include "Game/Custom/DroneCameraController.h"
#include "Game/Custom/PlayerController.h"
#include "Game/Utility/CameraAxisInputMapper.h"
#include "Game/Utility/CameraPathValueSetter.h"
#include "Game/Utility/CameraRecomposerSettings.h"
#include "Game/Utility/CameraTargetProvider.h"
#include "Game/Utility/ConstraintSourceProvider.h"
#include "Game/Utility/CrosshairTarget.h"
#include "platform/reflect/TypeRegistry.h"

namespace Game::Custom {

void RegisterDroneCameraTypes(platform::TypeRegistry& r) {
    using platform::Behaviour;
    using namespace Game::Utility;
    // SetZoomScale only stores the target; the controller's Update then eases the view towards it.
    r.Register<DroneCameraController, Behaviour>("Game.Custom.DroneCameraController")
        .Method<&DroneCameraController::SetZoomScale>("SetZoomScale");
    r.Register<CameraAxisInputMapper, Behaviour>("Game.Utility.CameraAxisInputMapper");
    r.Register<CameraRecomposerSettings, Behaviour>("Game.Utility.CameraRecomposerSettings")
        .Method<&CameraRecomposerSettings::SetTilt>("SetTilt")
        .Method<&CameraRecomposerSettings::SetPan>("SetPan")
        .Method<&CameraRecomposerSettings::SetDutch>("SetDutch")
        .Method<&CameraRecomposerSettings::SetZoomScale>("SetZoomScale");
    // Set has three overloads, so its plain address would be ambiguous as a template argument, and
    // each cast picks one signature. They share a single registered name, so a further overload
    // would need its own cast and entry here.
    r.Register<CameraPathValueSetter, Behaviour>("Game.Utility.CameraPathValueSetter")
        .Method<static_cast<void (CameraPathValueSetter::*)()>(&CameraPathValueSetter::Set)>("Set")
        .Method<static_cast<void (CameraPathValueSetter::*)(float)>(&CameraPathValueSetter::Set)>("Set")
        .Method<static_cast<void (CameraPathValueSetter::*)(std::int32_t)>(&CameraPathValueSetter::Set)>(
            "Set");
    r.Register<CameraTargetProvider, Behaviour>("Game.Utility.CameraTargetProvider");
    r.Register<CrosshairTarget, Behaviour>("Game.Utility.CrosshairTarget", "Game/Utility/Crosshair Target");
    r.Register<ConstraintSourceProvider, Behaviour>("Game.Utility.ConstraintSourceProvider",
                                                    "Game/Utility/Constraint Source Provider");
    // The leading colons name the class in the global namespace, and its registered name likewise
    // carries no namespace prefix.
    r.Register<::PlayerController, Behaviour>("PlayerController");
}

}  // namespace Game::Custom
