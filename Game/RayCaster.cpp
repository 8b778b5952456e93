/*
 * Casts rays using the settings held in the struct. The single casts narrow down to the overload
 * taking a platform::Ray, which alone writes hitInfo; the RayCastAll overloads return their hits
 * instead.
 */
#include "Game/RayCaster.h"

#include "platform/physics/Physics.h"

namespace Game {

using platform::Physics;
using platform::RaycastHit;
using platform::Vector3;

bool RayCaster::RayCast(const Vector3& direction) {
    // The origin reference must yield a transform, because position() reads straight through it.
    return RayCast(m_origin.position(), direction);
}

bool RayCaster::RayCast(const Vector3& origin, const Vector3& direction) {
    return RayCast(platform::Ray(origin, direction));
}

bool RayCaster::RayCast(const platform::Ray& ray) {
    // A local receives the result, so hitInfo stays intact on a miss whatever Raycast does with
    // its output.
    RaycastHit hit;
    if (!Physics::Raycast(ray, hit, m_maxDistance.value(), m_layerMask.value, m_queryTriggerInteraction))
        return false;
    hitInfo = hit;
    return true;
}

std::vector<RaycastHit> RayCaster::RayCastAll(const Vector3& direction) {
    return RayCastAll(m_origin.position(), direction);
}

std::vector<RaycastHit> RayCaster::RayCastAll(const Vector3& origin, const Vector3& direction) {
    return Physics::RaycastAll(origin, direction, m_maxDistance.value(), m_layerMask.value,
                               m_queryTriggerInteraction);
}

void RayCaster::Serialize(platform::Archive& archive) {
    archive.Field("m_origin", m_origin);
    archive.Field("m_maxDistance", m_maxDistance);
    archive.Field("m_layerMask", m_layerMask);
    archive.Field("m_queryTriggerInteraction", m_queryTriggerInteraction);
}

}  // namespace Game
