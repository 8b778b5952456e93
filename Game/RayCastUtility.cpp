/*
 * Casts a ray and moves a transform to the height of the hit. The other two entry points build
 * their ray and end in the overload that takes a platform::Ray.
 */
#include "Game/RayCastUtility.h"

#include "Game/TransformUtility.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"

namespace Game {

void RayCastUtility::PlaceToRayCastHitPoint(platform::Transform& transform, const platform::Ray& ray,
                                            std::int32_t layerMask, float maxDistance) {
    platform::RaycastHit hit;
    // Raycast takes the distance before the mask, the reverse of this method's own parameters.
    if (platform::Physics::Raycast(ray, hit, maxDistance, layerMask))
        TransformUtility::SetPositionIgnoreXZ(transform, hit.point);
}

void RayCastUtility::PlaceToRayCastHitPoint(platform::Transform& transform, const platform::Vector3& origin,
                                            const platform::Vector3& direction, std::int32_t layerMask,
                                            float maxDistance) {
    PlaceToRayCastHitPoint(transform, platform::Ray(origin, direction), layerMask, maxDistance);
}

void RayCastUtility::PlaceToGround(platform::Transform& transform, std::int32_t layerMask,
                                   float maxDistance) {
    // Down is the transform's own, so a tilted one casts at a slant: from (0, 5, 0) with a hit at
    // (3, 1, 0) it ends at (0, 1, 0).
    PlaceToRayCastHitPoint(transform, transform.position(), -transform.up(), layerMask, maxDistance);
}

}  // namespace Game
