/*
 * Forwards the engine's frame, step, layer and scene callbacks, the global settings and the ray
 * and overlap queries to one detail::PhysicsWorld. That world is created in the constructor and
 * destroyed with this object. No setting or count is cached here, so each accessor reads or writes
 * the world directly. Rigidbody does not use these forwarders: when enabled it finds the system
 * with Current(), keeps a pointer to world() and calls the world itself.
 */
#include "platform/physics/PhysicsSystem.h"

#include <vector>

#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/internal/PhysicsWorld.h"

namespace platform {

// world_ is created in the initialiser list, so it exists by the time ApplyTo() receives this
// system. With no current engine or no settings loaded, the world stays as the options set it up.
PhysicsSystem::PhysicsSystem(PhysicsSystemOptions options)
    : world_(std::make_unique<detail::PhysicsWorld>(options)) {
    // Settings loaded before the system existed apply now; the newest one wins.
    if (Engine* engine = Engine::Current()) {
        std::vector<PhysicsSettings*> settings;
        engine->FindObjectsOfTypeAll(settings);
        const PhysicsSettings* newest = nullptr;
        // Comparing instance IDs makes the result independent of the order in which the objects
        // are found: IDs 12, 40 and 31 give 40.
        for (const PhysicsSettings* s : settings)
            if (!newest || s->GetInstanceID() > newest->GetInstanceID()) newest = s;
        if (newest) newest->ApplyTo(*this);
    }
}

// Defaulted here because unique_ptr needs the complete PhysicsWorld to delete it, and the header
// only forward-declares that class.
PhysicsSystem::~PhysicsSystem() = default;

// Looked up afresh on each call, so the result follows a change of the current engine.
PhysicsSystem* PhysicsSystem::Current() {
    Engine* engine = Engine::Current();
    return engine ? engine->GetSystem<PhysicsSystem>() : nullptr;
}

void PhysicsSystem::OnFrameStart() { world_->FrameStart(); }
void PhysicsSystem::OnFixedStep(float fixedDeltaTime) { world_->Step(fixedDeltaTime); }
void PhysicsSystem::OnLayerChanged(GameObject& object) { world_->LayerChanged(object); }
void PhysicsSystem::OnSceneUnloading(Scene& scene) { world_->SceneUnloading(scene); }

Vector3 PhysicsSystem::gravity() const { return world_->gravity(); }
void PhysicsSystem::gravity(const Vector3& value) { world_->gravity(value); }
bool PhysicsSystem::queriesHitTriggers() const { return world_->queriesHitTriggers(); }
void PhysicsSystem::queriesHitTriggers(bool value) { world_->queriesHitTriggers(value); }
bool PhysicsSystem::autoSyncTransforms() const { return world_->autoSyncTransforms(); }
void PhysicsSystem::autoSyncTransforms(bool value) { world_->autoSyncTransforms(value); }
void PhysicsSystem::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    world_->IgnoreLayerCollision(layer1, layer2, ignore);
}
bool PhysicsSystem::GetIgnoreLayerCollision(int layer1, int layer2) const {
    return world_->GetIgnoreLayerCollision(layer1, layer2);
}
void PhysicsSystem::ResetLayerCollisionMatrix() { world_->ResetLayerCollisionMatrix(); }

bool PhysicsSystem::Raycast(const Ray& ray, RaycastHit* hit, float maxDistance, std::int32_t layerMask,
                            QueryTriggerInteraction triggers) {
    return world_->Raycast(ray, hit, maxDistance, layerMask, triggers);
}
// The span carries its own length, so no separate maximum count is passed.
int PhysicsSystem::RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance,
                                   std::int32_t layerMask, QueryTriggerInteraction triggers) {
    return world_->RaycastNonAlloc(ray, results, maxDistance, layerMask, triggers);
}
int PhysicsSystem::OverlapSphereNonAlloc(const Vector3& position, float radius, std::span<Collider*> results,
                                         std::int32_t layerMask, QueryTriggerInteraction triggers) {
    return world_->OverlapSphere(position, radius, results, layerMask, triggers);
}
int PhysicsSystem::OverlapCapsuleNonAlloc(const Vector3& point0, const Vector3& point1, float radius,
                                          std::span<Collider*> results, std::int32_t layerMask,
                                          QueryTriggerInteraction triggers) {
    return world_->OverlapCapsule(point0, point1, radius, results, layerMask, triggers);
}
void PhysicsSystem::SyncTransforms() { world_->SyncTransforms(); }

std::size_t PhysicsSystem::activeColliderCount() const { return world_->activeColliderCount(); }
std::size_t PhysicsSystem::activeBodyCount() const { return world_->activeBodyCount(); }

}  // namespace platform
