/*
 * Holds a body's settings and passes them to the physics world it joined when first enabled. While
 * its record is active, velocity and pose are read from the simulation; otherwise the stored
 * velocities and the transform stand in. Setters store the value first and then notify the world,
 * so they also work before there is one. The record is not assigned here: PhysicsWorld, a friend,
 * manages it.
 */
#include "platform/physics/Rigidbody.h"

#include <algorithm>

#include "platform/core/Archive.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/internal/PhysicsWorld.h"

namespace platform {

namespace {
// Lower bound for the mass, applied by the setter and again after loading: 0 and -5 both become
// 1e-7.
constexpr float kMinMass = 1e-7f;
}

// Repeats the call made in OnDestroy(), so a body deleted without that callback still leaves the
// world.
Rigidbody::~Rigidbody() {
    if (world_) world_->DestroyBody(*this);
}

void Rigidbody::mass(float value) {
    mass_ = std::max(value, kMinMass);
    Changed();
}
void Rigidbody::drag(float value) {
    drag_ = std::max(value, 0.0f);
    Changed();
}
void Rigidbody::angularDrag(float value) {
    angularDrag_ = std::max(value, 0.0f);
    Changed();
}
void Rigidbody::useGravity(bool value) {
    useGravity_ = value;
    Changed();
}
void Rigidbody::isKinematic(bool value) {
    if (value == isKinematic_) return;
    isKinematic_ = value;
    Changed();
}
void Rigidbody::collisionDetectionMode(CollisionDetectionMode value) {
    collisionDetectionMode_ = value;
    Changed();
}

// Without a world there is nobody to tell; the values wait in the fields until EnableBody()
// receives this component.
void Rigidbody::Changed() {
    if (world_) world_->BodyChanged(*this);
}

Vector3 Rigidbody::velocity() const {
    // An active record implies that world_ is set, which is why only the record is tested here and
    // in the methods below.
    return record_ && record_->active ? world_->Velocity(*record_) : velocity_;
}
void Rigidbody::velocity(const Vector3& value) {
    velocity_ = value;
    if (record_ && record_->active) world_->SetVelocity(*record_, value);
}
Vector3 Rigidbody::angularVelocity() const {
    return record_ && record_->active ? world_->AngularVelocity(*record_) : angularVelocity_;
}
void Rigidbody::angularVelocity(const Vector3& value) {
    angularVelocity_ = value;
    if (record_ && record_->active) world_->SetAngularVelocity(*record_, value);
}

Vector3 Rigidbody::position() const {
    return record_ && record_->active ? world_->Position(*record_) : transform().position();
}
Quaternion Rigidbody::rotation() const {
    return record_ && record_->active ? world_->Rotation(*record_) : transform().rotation();
}

void Rigidbody::MovePosition(const Vector3& p) {
    if (record_ && record_->active) {
        // Only stored here; the next step carries it out. A second call before that step replaces
        // the first target. Rotation has its own flag, so either can be requested alone.
        record_->movePosition = p;
        record_->hasMovePosition = true;
    } else {
        transform().position(p);
    }
}

void Rigidbody::MoveRotation(const Quaternion& q) {
    // Both branches need a unit quaternion, since one of another length is not a pure rotation.
    const Quaternion n = glm::normalize(q);
    if (record_ && record_->active) {
        record_->moveRotation = n;
        record_->hasMoveRotation = true;
    } else {
        transform().rotation(n);
    }
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    // Without an active record the force is dropped, not kept for a later enable.
    if (record_ && record_->active) world_->AddForce(*record_, force, mode);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (record_ && record_->active) world_->AddTorque(*record_, torque, mode);
}

void Rigidbody::AddExplosionForce(float explosionForce, const Vector3& explosionPosition, float explosionRadius,
                                  float upwardsModifier, ForceMode mode) {
    const Vector3 centre = position();
    const float distance = math::Distance(centre, explosionPosition);
    if (explosionRadius > 0.0f && distance > explosionRadius) return;
    // The distance is measured to the real explosion position, not the lowered one: force 100,
    // radius 10 and distance 4 give a falloff of 0.6 and a push of 60.
    const float falloff = explosionRadius > 0.0f ? 1.0f - distance / explosionRadius : 1.0f;
    Vector3 from = explosionPosition;
    // Lowering the origin tilts the push upwards: a body 3 units to the side at the same height,
    // with a modifier of 4, is pushed along (0.6, 0.8).
    from.y -= upwardsModifier;
    const Vector3 direction = math::Normalized(centre - from);
    if (direction == Vector3(0.0f)) return;
    AddForce(direction * (explosionForce * falloff), mode);
}

void Rigidbody::Serialize(Archive& ar) {
    Behaviour::Serialize(ar);
    ar.Field("mass", mass_);
    ar.Field("drag", drag_);
    ar.Field("angularDrag", angularDrag_);
    ar.Field("useGravity", useGravity_);
    ar.Field("isKinematic", isKinematic_);
    ar.Field("collisionDetectionMode", collisionDetectionMode_);
    ar.Field("velocity", velocity_);
    ar.Field("angularVelocity", angularVelocity_);
}

void Rigidbody::OnAfterLoad() {
    // Loading writes the fields directly and bypasses the setters, so their limits are applied
    // again here.
    mass_ = std::max(mass_, kMinMass);
    drag_ = std::max(drag_, 0.0f);
    angularDrag_ = std::max(angularDrag_, 0.0f);
    Changed();
    if (record_ && record_->active) {
        // The velocities are handed over separately, as their setters do, because they do not go
        // through Changed().
        world_->SetVelocity(*record_, velocity_);
        world_->SetAngularVelocity(*record_, angularVelocity_);
    }
}

void Rigidbody::OnEnable() {
    // The world is looked up once and then kept through disabling; if there was no system, the
    // next enable tries again.
    if (!world_)
        if (PhysicsSystem* system = PhysicsSystem::Current()) world_ = &system->world();
    if (world_) world_->EnableBody(*this);
}

void Rigidbody::OnDisable() {
    if (world_) world_->DisableBody(*this);
}

void Rigidbody::OnDestroy() {
    if (world_) world_->DestroyBody(*this);
}

}  // namespace platform
