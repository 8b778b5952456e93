#pragma once
// What a collision callback receives. Everything is seen from the receiving side: `collider` and
// `rigidbody` are the other side's, contact normals point from the other collider towards this one.
// The pointers are valid for the duration of the callback only.
#include <span>

#include "platform/core/Math.h"

namespace platform {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
    Vector3 point{0, 0, 0};
    // Unit normal pointing out of the other collider, towards this one.
    Vector3 normal{0, 0, 0};
    // Distance between the surfaces at this point; negative while they overlap.
    float separation = 0.0f;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

struct Collision {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    GameObject* gameObject = nullptr;
    // The other side's rigid body's transform when it has one, else its collider's transform.
    Transform* transform = nullptr;
    // The other side's velocity minus this side's, before the step that found the contact.
    Vector3 relativeVelocity{0, 0, 0};
    // Empty for exits.
    std::span<const ContactPoint> contacts;
    int contactCount = 0;

    const ContactPoint& GetContact(int index) const { return contacts[static_cast<std::size_t>(index)]; }
};

}  // namespace platform
