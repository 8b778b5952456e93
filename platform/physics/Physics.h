#pragma once
// Physics: the static face of the current engine's PhysicsSystem (queries and global settings).
// Without a PhysicsSystem queries find nothing and settings read as their defaults.
//
// Queries take a layer mask (bit n = layer n, tested against each collider's own object layer) and a
// trigger rule. Rays report the nearest hit per collider and ignore colliders whose inside holds the
// ray's origin (mesh surfaces excepted). The non-allocating queries write at most results.size()
// entries, return how many they wrote and allocate nothing; RaycastNonAlloc keeps the nearest hits.
// Overlap results come in the order the broadphase finds them.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/RaycastHit.h"

namespace platform {

class Physics {
public:
    static constexpr std::int32_t AllLayers = physics::kAllLayers;
    static constexpr std::int32_t DefaultRaycastLayers = physics::kDefaultRaycastLayers;

    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = physics::kInfinity,
                        std::int32_t layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hitInfo,
                        float maxDistance = physics::kInfinity, std::int32_t layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, float maxDistance = physics::kInfinity,
                        std::int32_t layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, RaycastHit& hitInfo, float maxDistance = physics::kInfinity,
                        std::int32_t layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Every hit along the ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = physics::kInfinity,
                                              std::int32_t layerMask = DefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                              float maxDistance = physics::kInfinity,
                                              std::int32_t layerMask = DefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static int RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance = physics::kInfinity,
                               std::int32_t layerMask = DefaultRaycastLayers,
                               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    static int OverlapSphereNonAlloc(const Vector3& position, float radius, std::span<Collider*> results,
                                     std::int32_t layerMask = AllLayers,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The capsule is the set of points within `radius` of the segment point0-point1.
    static int OverlapCapsuleNonAlloc(const Vector3& point0, const Vector3& point1, float radius,
                                      std::span<Collider*> results, std::int32_t layerMask = AllLayers,
                                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    static Vector3 gravity();
    static void gravity(const Vector3& value);
    // Whether queries with QueryTriggerInteraction::UseGlobal report triggers (default true).
    static bool queriesHitTriggers();
    static void queriesHitTriggers(bool value);
    static bool autoSyncTransforms();
    static void autoSyncTransforms(bool value);
    static void SyncTransforms();

    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
};

}  // namespace platform
