#pragma once
// The result of a ray query.
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/physics/Collider.h"

namespace platform {

class Rigidbody;
class Transform;

struct RaycastHit {
    Vector3 point{0, 0, 0};
    // Unit surface normal at the hit, facing the ray's origin side.
    Vector3 normal{0, 0, 0};
    float distance = 0.0f;
    // Triangle of a mesh collider, -1 for other shapes.
    int triangleIndex = -1;
    Ref<Collider> collider;

    // The collider's attached rigid body's transform when it has one, else the collider's transform;
    // null when the collider is gone.
    Transform* transform() const;
    Rigidbody* rigidbody() const;
};

}  // namespace platform
