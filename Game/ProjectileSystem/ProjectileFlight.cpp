/*
 * Holds the steering, impact and reset steps as free functions that keep no state of their own.
 * The caller passes in the body, transform and effect, and decides from the result of
 * SpawnHitEffect whether the flight is over.
 */
#include "Game/ProjectileSystem/ProjectileFlight.h"

#include "Game/WeaponSystem/HitEffectSpawner.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

namespace Game::ProjectileSystem {

using platform::Quaternion;
using platform::Vector3;

void FlyTowards(platform::Rigidbody& body, const platform::Transform& transform, const Vector3* target,
                float rotateSpeed, float moveSpeed) {
    if (target) {
        const Vector3 toTarget = *target - transform.position();
        // Sitting on the target leaves no direction to turn to.
        if (platform::math::SqrMagnitude(toTarget) > 1e-10f) {
            const Quaternion look = platform::math::LookRotation(toTarget, platform::math::Up());
            // Scales the turn rate to one physics step: at 90 degrees per second and a step of
            // 0.02 s the turn is at most 1.8 degrees.
            const float maxDegrees = rotateSpeed * platform::Time::fixedDeltaTime();
            body.MoveRotation(platform::math::RotateTowards(transform.rotation(), look, maxDegrees));
        }
    }
    // The velocity is replaced rather than added to, so speed does not build up over the steps.
    body.velocity(platform::math::Normalized(transform.forward()) * moveSpeed);
}

bool SpawnHitEffect(const platform::Collision& collision, const platform::Transform& self,
                    WeaponSystem::HitEffectSpawner* effect) {
    platform::Collider* struck = collision.collider;
    if (!struck) return false;
    if (struck->transform().IsChildOf(self)) return false;

    // Fallback for a collision without contact points: the effect appears at the flyer's position,
    // facing back along its path.
    Vector3 point = self.position();
    Vector3 normal = -self.forward();
    if (collision.contactCount > 0 && !collision.contacts.empty()) {
        point = collision.contacts[0].point;
        normal = collision.contacts[0].normal;
    }
    if (effect)
        effect->Spawn(static_cast<platform::Component*>(struck), point, platform::math::LookRotation(normal));
    // A missing effect still counts as a hit, so the caller can end the flight.
    return true;
}

void ComeToRest(platform::Rigidbody* body, platform::Transform& transform) {
    if (body) {
        body->velocity(platform::math::Zero());
        body->angularVelocity(platform::math::Zero());
    }
    transform.rotation(platform::math::Identity());
}

}  // namespace Game::ProjectileSystem
