#pragma once
// Registration of the lock-on components: the locker, the homing missile and the lock marker.
namespace platform {
class TypeRegistry;
}

namespace Game::Custom {

// Registers Game.Custom.MissileTargetLocker, TargetSeekerMissile and TargetLockedIndicator. The pool
// and UI indicator types (their bases) are registered by their own functions.
void RegisterMissileLockOnTypes(platform::TypeRegistry& registry);

}  // namespace Game::Custom
