/*
 * Registers the locker, the homing missile and the lock marker under their string names, each with
 * its direct base class.
 */
#include "Game/Custom/MissileLockOnTypes.h"

#include "Game/Custom/MissileTargetLocker.h"
#include "Game/Custom/TargetLockedIndicator.h"
#include "Game/Custom/TargetSeekerMissile.h"
#include "platform/reflect/TypeRegistry.h"

namespace Game::Custom {

void RegisterMissileLockOnTypes(platform::TypeRegistry& r) {
    r.Register<MissileTargetLocker, platform::Behaviour>("Game.Custom.MissileTargetLocker");
    r.Register<TargetSeekerMissile, ObjectPoolingSystem::PoolableObject>("Game.Custom.TargetSeekerMissile");
    // The marker is the one entry here with methods callable by name; the other two expose none.
    r.Register<TargetLockedIndicator, UI::AuthorIndicatorUI>("Game.Custom.TargetLockedIndicator")
        .Method<&TargetLockedIndicator::Author>("Author")
        .Method<&TargetLockedIndicator::Disauthor>("Disauthor");
}

}  // namespace Game::Custom
