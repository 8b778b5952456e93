/*
 * Reads position, rotation or scale from one place and writes it to the transform given first. The
 * position helpers rebuild the whole vector, because a position is set as one value.
 */
#include "Game/TransformUtility.h"

namespace Game {

using platform::Transform;
using platform::Vector3;

void TransformUtility::SetPositionAndRotation(Transform& transform, const Transform& targetTransform) {
    transform.SetPositionAndRotation(targetTransform.position(), targetTransform.rotation());
}

void TransformUtility::SetPositionIgnoreY(Transform& transform, const Vector3& position) {
    // From (1, 2, 3) with position (7, 8, 9) the result is (7, 2, 9).
    transform.position(Vector3(position.x, transform.position().y, position.z));
}

void TransformUtility::SetPositionIgnoreXZ(Transform& transform, const Vector3& position) {
    const Vector3 own = transform.position();
    // From (1, 2, 3) with position (7, 8, 9) the result is (1, 8, 3).
    transform.position(Vector3(own.x, position.y, own.z));
}

void TransformUtility::Match(Transform& transform, const Transform& targetTransform) {
    SetPositionAndRotation(transform, targetTransform);
    // The scale copied is the local one, so under parents of different scale the two can still
    // differ in world size.
    transform.localScale(targetTransform.localScale());
}

float TransformUtility::Distance(const Transform& transformA, const Transform& transformB) {
    return platform::math::Distance(transformA.position(), transformB.position());
}

}  // namespace Game
