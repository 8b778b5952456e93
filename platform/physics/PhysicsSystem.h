#pragma once
// PhysicsSystem: the engine's physics world (one per engine), plugged into the player loop with
//   engine.AddSystem<PhysicsSystem>();
//
// Every fixed step it pushes the poses of transforms moved by code into the simulation, applies pending
// rigid-body moves, advances the simulation by exactly one fixed step, sweeps fast continuous bodies so
// they stop at the first collider in their path, writes simulated bodies back to their transforms, and
// then reports contacts: the colliders touching now are compared with those touching after the last
// step, and enter / stay / exit callbacks go to the enabled behaviours of both colliders' objects (and of
// their rigid bodies' objects when those differ). Trigger pairs need a rigid body on one side; collision
// pairs need a simulated (non-kinematic) body on one side. A collider that leaves the world while
// touching (disabled, deactivated, destroyed) gives exactly one exit: at the next contact report, or when
// it is destroyed if that comes first. One exception: a collider destroyed with DestroyImmediate from
// inside a contact callback is gone before its exit can name it, so that exit is not delivered.
//
// Queries (Physics.h) see the poses as of the last step, of the last SyncTransforms(), or of the moment
// a collider was enabled; with autoSyncTransforms every query syncs first. A layer change, a change of
// the layer collision matrix and enabling or disabling a collider take effect at once for queries and
// for the next step. Objects queued for destruction are left out of queries at once and of the next step.
//
// Choices made here:
// - Surfaces count as touching within 0.01 units. Nothing sleeps. Friction 0.6, no bounce.
// - A body with one solid collider is simulated about that collider's centre (its centre of mass); one
//   with several is a compound about its own origin and collides with its own object's layer.
// - Contact normals point from the other collider towards the receiver; contact points lie midway
//   between the two surfaces.
// - Contact callbacks run only on enabled behaviours of active objects, and not on objects of a scene
//   that is being unloaded.
#include <cstdint>
#include <memory>
#include <span>

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsTypes.h"

namespace platform {

class Collider;
struct RaycastHit;

namespace detail {
class PhysicsWorld;
}

struct PhysicsSystemOptions {
    // Broadphase capacity: one entry per static or trigger collider and one per rigid body. Colliders
    // beyond it are refused with an error.
    int maxObjects = 16384;
};

class PhysicsSystem final : public EngineSystem {
public:
    explicit PhysicsSystem(PhysicsSystemOptions options = {});
    ~PhysicsSystem() override;
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    // The current engine's physics system, or null.
    static PhysicsSystem* Current();

    void OnFrameStart() override;
    void OnFixedStep(float fixedDeltaTime) override;
    void OnLayerChanged(GameObject& object) override;
    void OnSceneUnloading(Scene& scene) override;

    // ---- settings ----
    Vector3 gravity() const;
    void gravity(const Vector3& value);
    bool queriesHitTriggers() const;
    void queriesHitTriggers(bool value);
    bool autoSyncTransforms() const;
    void autoSyncTransforms(bool value);
    // The layer collision matrix: all layers collide with each other until told otherwise.
    void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    bool GetIgnoreLayerCollision(int layer1, int layer2) const;
    void ResetLayerCollisionMatrix();

    // ---- queries (see Physics.h) ----
    bool Raycast(const Ray& ray, RaycastHit* hit, float maxDistance, std::int32_t layerMask,
                 QueryTriggerInteraction triggers);
    int RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance, std::int32_t layerMask,
                        QueryTriggerInteraction triggers);
    int OverlapSphereNonAlloc(const Vector3& position, float radius, std::span<Collider*> results,
                              std::int32_t layerMask, QueryTriggerInteraction triggers);
    int OverlapCapsuleNonAlloc(const Vector3& point0, const Vector3& point1, float radius,
                               std::span<Collider*> results, std::int32_t layerMask, QueryTriggerInteraction triggers);
    // Pushes every transform moved by code to the world now.
    void SyncTransforms();

    // Colliders and bodies currently in the world.
    std::size_t activeColliderCount() const;
    std::size_t activeBodyCount() const;

    detail::PhysicsWorld& world() { return *world_; }

private:
    std::unique_ptr<detail::PhysicsWorld> world_;
};

}  // namespace platform
