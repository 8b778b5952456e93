#pragma once
// Rigidbody: puts its object under the simulation. The colliders on its object and below it (down to
// the next Rigidbody) form its shape. With one solid collider the body turns about that collider's
// centre; with several, about its object's origin.
//
// A kinematic body is not moved by forces or contacts: it follows its transform (a transform moved by
// code is a teleport) or MovePosition/MoveRotation (a move over one step, so that it pushes what it
// meets). A simulated body writes its pose to its transform after every step; a transform moved by code
// teleports it and keeps its velocity. Bodies never sleep.
//
// Drag follows the usual engine rule: every step the velocity is multiplied by 1 / (1 + drag * step).
// A disabled Rigidbody leaves the simulation and its colliders become static until it is enabled again.
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/physics/PhysicsTypes.h"

namespace platform {

namespace detail {
struct BodyRecord;
class PhysicsWorld;
}  // namespace detail

class Rigidbody : public Behaviour {
public:
    Rigidbody() = default;
    ~Rigidbody() override;

    float mass() const { return mass_; }
    // Clamped to at least 1e-7.
    void mass(float value);
    float drag() const { return drag_; }
    void drag(float value);
    float angularDrag() const { return angularDrag_; }
    void angularDrag(float value);
    bool useGravity() const { return useGravity_; }
    void useGravity(bool value);
    bool isKinematic() const { return isKinematic_; }
    void isKinematic(bool value);
    CollisionDetectionMode collisionDetectionMode() const { return collisionDetectionMode_; }
    void collisionDetectionMode(CollisionDetectionMode value);

    // World-space linear velocity (units per second) and angular velocity (radians per second).
    // Setting them on a kinematic body has no effect on its motion.
    Vector3 velocity() const;
    void velocity(const Vector3& value);
    Vector3 angularVelocity() const;
    void angularVelocity(const Vector3& value);

    // The body's pose in the simulation (its transform's pose when it is not simulated).
    Vector3 position() const;
    Quaternion rotation() const;

    // Moves the body to a pose during the next physics step: a kinematic body sweeps there and pushes
    // what it meets; a simulated body is placed there and keeps its velocity. The transform shows the
    // new pose after that step.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    // A push away from `explosionPosition`: along the direction from it to this body's centre, with
    // strength explosionForce * (1 - distance / explosionRadius), nothing beyond the radius and the full
    // force everywhere when the radius is 0. A body exactly at the centre gets no push. The upwards
    // modifier lowers the centre by that amount for the direction only.
    void AddExplosionForce(float explosionForce, const Vector3& explosionPosition, float explosionRadius,
                           float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

    void Serialize(Archive& archive) override;
    void OnAfterLoad() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class detail::PhysicsWorld;
    void Changed();

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    CollisionDetectionMode collisionDetectionMode_ = CollisionDetectionMode::Discrete;
    Vector3 velocity_{0, 0, 0};
    Vector3 angularVelocity_{0, 0, 0};

    detail::BodyRecord* record_ = nullptr;
    detail::PhysicsWorld* world_ = nullptr;
};

}  // namespace platform
