/*
 * Works out the world-space pose each kind of constraint wants and hands it to the base class,
 * which blends it with the rest pose by weight and chosen axes. The base calls Apply when the
 * constraint is active and has a positive weight. When no source is present with a positive
 * weight, Apply returns without writing and the transform stays as it is. ParentConstraint
 * averages complete poses itself, because its offsets must be applied per source before averaging.
 */
#include "platform/animation/Constraints.h"

#include "platform/core/Archive.h"
#include "platform/core/Transform.h"

namespace platform {
namespace {
// Compared with squared lengths, so it stands for a distance of 1e-5 units. Any closer, the
// direction to the target is too short to give a dependable heading.
constexpr float kMinAimDistanceSq = 1e-10f;
}

std::span<const EnumEntry> EnumEntries(WorldUpType*) {
    static constexpr EnumEntry e[] = {
        {"SceneUp", 0}, {"ObjectUp", 1}, {"ObjectRotationUp", 2}, {"Vector", 3}, {"None", 4}};
    return e;
}

// ---- position ----

void PositionConstraint::Serialize(Archive& ar) {
    TransformConstraint::Serialize(ar);
    ar.Field("translationOffset", translationOffset);
    ar.Field("translationAxis", translationAxis);
}

void PositionConstraint::Apply(Transform& self) {
    Vector3 p;
    if (AveragePosition(p)) WritePosition(self, p + translationOffset, translationAxis);
}

// ---- rotation ----

void RotationConstraint::Serialize(Archive& ar) {
    TransformConstraint::Serialize(ar);
    ar.Field("rotationOffset", rotationOffset);
    ar.Field("rotationAxis", rotationAxis);
}

void RotationConstraint::Apply(Transform& self) {
    Quaternion q;
    if (AverageRotation(q)) WriteRotation(self, q * math::Euler(rotationOffset), rotationAxis);
}

// ---- scale ----

void ScaleConstraint::Serialize(Archive& ar) {
    TransformConstraint::Serialize(ar);
    ar.Field("scaleOffset", scaleOffset);
    ar.Field("scalingAxis", scalingAxis);
}

void ScaleConstraint::Apply(Transform& self) {
    Vector3 s;
    if (AverageScale(s)) WriteScale(self, s * scaleOffset, scalingAxis);
}

// ---- parent ----

void ParentConstraint::SourcesChanged() {
    translationOffsets.resize(sources().size(), Vector3(0));
    rotationOffsets.resize(sources().size(), Vector3(0));
}

void ParentConstraint::SetTranslationOffset(int index, const Vector3& offset) {
    if (index < 0 || index >= sourceCount()) return;
    // The offset vectors are public and also filled by Serialize, so they may be shorter than the
    // source list. Resizing first makes the checked index valid for them as well.
    SourcesChanged();
    translationOffsets[index] = offset;
}

void ParentConstraint::SetRotationOffset(int index, const Vector3& eulerDegrees) {
    if (index < 0 || index >= sourceCount()) return;
    SourcesChanged();
    rotationOffsets[index] = eulerDegrees;
}

// Tests against the vector's own length, not the source count, so a source without a stored offset
// reads as zero.
Vector3 ParentConstraint::GetTranslationOffset(int index) const {
    return index >= 0 && std::size_t(index) < translationOffsets.size() ? translationOffsets[index]
                                                                        : Vector3(0);
}

Vector3 ParentConstraint::GetRotationOffset(int index) const {
    return index >= 0 && std::size_t(index) < rotationOffsets.size() ? rotationOffsets[index] : Vector3(0);
}

// The inverse of Apply for each source. With an unrotated, unscaled source at x = 1 and the object
// at x = 3, the stored offset is 2, and Apply later computes 1 + 2 = 3 again. An index whose
// source is null keeps its previous offsets.
void ParentConstraint::KeepCurrentOffsets() {
    SourcesChanged();
    const Transform& self = transform();
    for (int i = 0; i < sourceCount(); ++i) {
        const Transform* s = sources()[i].sourceTransform.get();
        if (!s) continue;
        translationOffsets[i] = s->InverseTransformPoint(self.position());
        rotationOffsets[i] = math::EulerAngles(math::Inverse(s->rotation()) * self.rotation());
    }
}

void ParentConstraint::Apply(Transform& self) {
    Vector3 position(0);
    // Starts from all zeros, not the identity, which would count as an extra source in the sum.
    Quaternion rotation(0, 0, 0, 0);
    float total = 0.0f;
    for (int i = 0; i < sourceCount(); ++i) {
        const ConstraintSource& s = sources()[i];
        const Transform* t = s.sourceTransform.get();
        // Written as a negated comparison so that a NaN weight is skipped along with zero and
        // negative ones.
        if (!t || !(s.weight > 0.0f)) continue;
        position += t->TransformPoint(GetTranslationOffset(i)) * s.weight;
        Accumulate(rotation, t->rotation() * math::Euler(GetRotationOffset(i)), s.weight);
        total += s.weight;
    }
    if (total <= 0.0f) return;
    // Dividing by the total means the weights need not add up to 1: poses at x = 0 and x = 4 with
    // weights 1 and 3 give 12 / 4 = 3.
    WritePosition(self, position / total, translationAxis);
    // Rotations can nearly cancel and leave a sum too short to normalise. The position is still
    // written then, and the rotation is left alone.
    if (glm::dot(rotation, rotation) > 1e-12f) WriteRotation(self, glm::normalize(rotation), rotationAxis);
}

void ParentConstraint::Serialize(Archive& ar) {
    TransformConstraint::Serialize(ar);
    ar.Field("translationOffsets", translationOffsets);
    ar.Field("rotationOffsets", rotationOffsets);
    ar.Field("translationAxis", translationAxis);
    ar.Field("rotationAxis", rotationAxis);
}

// ---- aim ----

void AimConstraint::Serialize(Archive& ar) {
    TransformConstraint::Serialize(ar);
    ar.Field("aimVector", aimVector);
    ar.Field("upVector", upVector);
    ar.Field("worldUpType", worldUpType);
    ar.Field("worldUpVector", worldUpVector);
    ar.Field("worldUpObject", worldUpObject);
    ar.Field("rotationOffset", rotationOffset);
    ar.Field("rotationAxis", rotationAxis);
}

void AimConstraint::Apply(Transform& self) {
    Vector3 target;
    if (!AveragePosition(target)) return;
    const Vector3 from = self.position();
    const Vector3 direction = target - from;
    if (math::SqrMagnitude(direction) < kMinAimDistanceSq || math::SqrMagnitude(aimVector) < 1e-10f) return;

    Quaternion world;
    if (worldUpType == WorldUpType::None) {
        // No up: the smallest turn that brings the aim axis (as the rest pose holds it) onto the target.
        const Transform* parent = self.parent();
        // Starts from the rest rotation, because the current one already holds the previous result
        // and turning on from it would make the outcome depend on earlier frames. It is local, so
        // the parent's rotation is applied before comparing with the world direction.
        const Quaternion rest = RestRotation(self);
        const Quaternion restWorld = parent ? parent->rotation() * rest : rest;
        world = math::FromToRotation(restWorld * aimVector, direction) * restWorld;
    } else {
        // This default serves SceneUp, and also the two object modes when worldUpObject is null.
        // ObjectUp uses the direction from here to that object, whereas ObjectRotationUp turns
        // worldUpVector by the object's rotation.
        Vector3 up(0, 1, 0);
        const Transform* upObject = worldUpObject.get();
        switch (worldUpType) {
            case WorldUpType::ObjectUp:
                if (upObject) up = upObject->position() - from;
                break;
            case WorldUpType::ObjectRotationUp:
                if (upObject) up = upObject->rotation() * worldUpVector;
                break;
            case WorldUpType::Vector:
                up = worldUpVector;
                break;
            default:
                break;
        }
        // Maps +Z to the direction and +Y towards up; the inverse of the same for the local axes.
        world = math::LookRotation(direction, up) * math::Inverse(math::LookRotation(aimVector, upVector));
    }
    WriteRotation(self, world * math::Euler(rotationOffset), rotationAxis);
}

// ---- look-at ----

void LookAtConstraint::Serialize(Archive& ar) {
    TransformConstraint::Serialize(ar);
    ar.Field("roll", roll);
    ar.Field("useUpObject", useUpObject);
    ar.Field("worldUpObject", worldUpObject);
    ar.Field("rotationOffset", rotationOffset);
}

void LookAtConstraint::Apply(Transform& self) {
    Vector3 target;
    if (!AveragePosition(target)) return;
    const Vector3 direction = target - self.position();
    if (math::SqrMagnitude(direction) < kMinAimDistanceSq) return;
    Vector3 up(0, 1, 0);
    if (useUpObject)
        if (const Transform* u = worldUpObject.get()) up = u->up();
    // The product acts from right to left: the offset first, then the roll about the object's own
    // Z, then the turn towards the target. Changing the order would make the roll tilt the aim.
    const Quaternion world = math::LookRotation(direction, up) * math::AngleAxis(roll, Vector3(0, 0, 1)) *
                             math::Euler(rotationOffset);
    // This constraint has no axis setting of its own, so it passes default axes; the weight still
    // applies.
    WriteRotation(self, world, ConstraintAxes{});
}

}  // namespace platform
