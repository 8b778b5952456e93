/*
 * Forwards static calls to the PhysicsSystem that is current at the moment of the call, looked up
 * anew each time and never stored here. Each function handles a missing system itself: queries
 * report nothing, getters return a fixed default and setters do nothing.
 */
#include "platform/physics/Physics.h"

#include "platform/physics/PhysicsSystem.h"

namespace platform {

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, std::int32_t layerMask,
                      QueryTriggerInteraction triggers) {
    PhysicsSystem* s = PhysicsSystem::Current();
    // The null pointer says that the caller wants no hit details, only whether something was hit.
    return s && s->Raycast(Ray(origin, direction), nullptr, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hitInfo, float maxDistance,
                      std::int32_t layerMask, QueryTriggerInteraction triggers) {
    PhysicsSystem* s = PhysicsSystem::Current();
    // Without a system the call stops at the null check, so hitInfo keeps whatever the caller had
    // in it.
    return s && s->Raycast(Ray(origin, direction), &hitInfo, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Ray& ray, float maxDistance, std::int32_t layerMask, QueryTriggerInteraction triggers) {
    PhysicsSystem* s = PhysicsSystem::Current();
    return s && s->Raycast(ray, nullptr, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hitInfo, float maxDistance, std::int32_t layerMask,
                      QueryTriggerInteraction triggers) {
    PhysicsSystem* s = PhysicsSystem::Current();
    return s && s->Raycast(ray, &hitInfo, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, std::int32_t layerMask,
                                            QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    PhysicsSystem* s = PhysicsSystem::Current();
    if (!s) return hits;
    // A ray reports at most one hit per collider, so the active collider count is enough room for
    // every hit. The second resize trims the unused tail: with 40 active colliders and 3 hits, the
    // vector goes from 40 entries to 3.
    hits.resize(s->activeColliderCount());
    hits.resize(std::size_t(s->RaycastNonAlloc(ray, hits, maxDistance, layerMask, triggers)));
    return hits;
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            std::int32_t layerMask, QueryTriggerInteraction triggers) {
    return RaycastAll(Ray(origin, direction), maxDistance, layerMask, triggers);
}

int Physics::RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance, std::int32_t layerMask,
                             QueryTriggerInteraction triggers) {
    PhysicsSystem* s = PhysicsSystem::Current();
    // With no system the result is 0 and the span is left untouched, so callers must read only as
    // many entries as the returned count.
    return s ? s->RaycastNonAlloc(ray, results, maxDistance, layerMask, triggers) : 0;
}

int Physics::OverlapSphereNonAlloc(const Vector3& position, float radius, std::span<Collider*> results,
                                   std::int32_t layerMask, QueryTriggerInteraction triggers) {
    PhysicsSystem* s = PhysicsSystem::Current();
    return s ? s->OverlapSphereNonAlloc(position, radius, results, layerMask, triggers) : 0;
}

int Physics::OverlapCapsuleNonAlloc(const Vector3& point0, const Vector3& point1, float radius,
                                    std::span<Collider*> results, std::int32_t layerMask,
                                    QueryTriggerInteraction triggers) {
    PhysicsSystem* s = PhysicsSystem::Current();
    return s ? s->OverlapCapsuleNonAlloc(point0, point1, radius, results, layerMask, triggers) : 0;
}

Vector3 Physics::gravity() {
    PhysicsSystem* s = PhysicsSystem::Current();
    // The fallback equals the initial gravity in PhysicsSettings, so both give the same value
    // before a system exists.
    return s ? s->gravity() : Vector3(0.0f, -9.81f, 0.0f);
}
void Physics::gravity(const Vector3& value) {
    // Without a system the value is dropped, not kept for later, so a following read still gives
    // the default.
    if (PhysicsSystem* s = PhysicsSystem::Current()) s->gravity(value);
}
bool Physics::queriesHitTriggers() {
    PhysicsSystem* s = PhysicsSystem::Current();
    // Falls back to true, unlike autoSyncTransforms and GetIgnoreLayerCollision, which read as
    // false without a system.
    return s ? s->queriesHitTriggers() : true;
}
void Physics::queriesHitTriggers(bool value) {
    if (PhysicsSystem* s = PhysicsSystem::Current()) s->queriesHitTriggers(value);
}
bool Physics::autoSyncTransforms() {
    PhysicsSystem* s = PhysicsSystem::Current();
    return s && s->autoSyncTransforms();
}
void Physics::autoSyncTransforms(bool value) {
    if (PhysicsSystem* s = PhysicsSystem::Current()) s->autoSyncTransforms(value);
}
void Physics::SyncTransforms() {
    if (PhysicsSystem* s = PhysicsSystem::Current()) s->SyncTransforms();
}
void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (PhysicsSystem* s = PhysicsSystem::Current()) s->IgnoreLayerCollision(layer1, layer2, ignore);
}
bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    PhysicsSystem* s = PhysicsSystem::Current();
    return s && s->GetIgnoreLayerCollision(layer1, layer2);
}

}  // namespace platform
