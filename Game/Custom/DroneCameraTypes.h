#pragma once
// Registration of the drone camera and aiming components: the camera controller, the camera adapters
// (axis mapper, recomposer settings, path value setter, target provider), the crosshair, the
// constraint source provider and the global PlayerController.
namespace platform {
class TypeRegistry;
}

namespace Game::Custom {

void RegisterDroneCameraTypes(platform::TypeRegistry& registry);

}  // namespace Game::Custom
