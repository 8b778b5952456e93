#pragma once
// Registration of the movement behaviours: Move, RotateAroundBehaviour and RotateBehaviour.
namespace platform {
class TypeRegistry;
}

namespace Game::Movement {

void RegisterMovementTypes(platform::TypeRegistry& registry);

}  // namespace Game::Movement
