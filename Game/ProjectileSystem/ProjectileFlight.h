#pragma once
// The flight and impact shared by every pooled projectile body (shells, seeking projectiles and the
// drone's homing missiles): turn towards a target at a bounded rate and fly forward, spawn the hit
// effect of the struck surface, and come to rest when returned to the pool.
#include "platform/core/Math.h"

namespace platform {
class Rigidbody;
class Transform;
struct Collision;
}  // namespace platform

namespace Game::WeaponSystem {
class HitEffectSpawner;
}

namespace Game::ProjectileSystem {

// Turns `transform` towards `target` (when one is given) by at most `rotateSpeed` degrees per
// second of fixed step, then sets the body's velocity to `moveSpeed` along its forward axis.
void FlyTowards(platform::Rigidbody& body, const platform::Transform& transform,
                const platform::Vector3* target, float rotateSpeed, float moveSpeed);

// For a collision with anything but the flyer's own colliders: spawns `effect` (when held) at the first
// contact facing its normal, and returns true. Contacts with its own colliders return false.
bool SpawnHitEffect(const platform::Collision& collision, const platform::Transform& self,
                    WeaponSystem::HitEffectSpawner* effect);

// Stops the body (when held) and resets the rotation, ready for the next spawn.
void ComeToRest(platform::Rigidbody* body, platform::Transform& transform);

}  // namespace Game::ProjectileSystem
