/*
 * Holds what the constraints share: weighted averages over the sources, the rest pose, and the
 * blend between the two. ApplyConstraint calls the derived Apply, which usually takes an average
 * and passes a world-space target to one of the Write methods. Those convert it to the parent's
 * space, blend from the rest value by weight_ and remember what they wrote, so that the next pass
 * can tell its own output from an outside change. Enabled constraints are listed in
 * detail::EnabledConstraints.
 */
#include "platform/animation/TransformConstraint.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/internal/AnimationRegistry.h"
#include "platform/core/Archive.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace platform {

void ConstraintSource::Serialize(Archive& ar) {
    ar.Field("sourceTransform", sourceTransform);
    ar.Field("weight", weight);
}

void ConstraintAxes::Serialize(Archive& ar) {
    ar.Field("x", x);
    ar.Field("y", y);
    ar.Field("z", z);
}

// The list holds this object's address, so it must be gone before the object is, even if OnDisable
// didn't run first.
TransformConstraint::~TransformConstraint() {
    detail::EnabledConstraints().Remove(this);
}

// std::clamp would let NaN through, so non-finite values are caught first. 1.5 becomes 1, but
// infinity becomes 0, which makes ApplyConstraint do nothing.
void TransformConstraint::weight(float value) {
    weight_ = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
}

int TransformConstraint::AddSource(const ConstraintSource& source) {
    sources_.push_back(source);
    SourcesChanged();
    return static_cast<int>(sources_.size()) - 1;
}

void TransformConstraint::RemoveSource(int index) {
    if (index < 0 || index >= sourceCount()) return;
    sources_.erase(sources_.begin() + index);
    SourcesChanged();
}

ConstraintSource TransformConstraint::GetSource(int index) const {
    if (index < 0 || index >= sourceCount()) return {};
    return sources_[index];
}

// The number of sources stays the same, so SourcesChanged isn't called.
void TransformConstraint::SetSource(int index, const ConstraintSource& source) {
    if (index < 0 || index >= sourceCount()) return;
    sources_[index] = source;
}

void TransformConstraint::SetSources(const std::vector<ConstraintSource>& sources) {
    sources_ = sources;
    SourcesChanged();
}

void TransformConstraint::ApplyConstraint() {
    if (!constraintActive_ || weight_ <= 0.0f) return;
    Apply(transform());
}

// Sources at x = 0 and x = 10 with weights 1 and 3 give 30 / 4 = 7.5. `out` is written only on
// success, so callers must test the result before using it.
bool TransformConstraint::AveragePosition(Vector3& out) const {
    Vector3 sum(0);
    float total = 0.0f;
    for (const ConstraintSource& s : sources_) {
        const Transform* t = s.sourceTransform.get();
        if (!t || !(s.weight > 0.0f)) continue;
        sum += t->position() * s.weight;
        total += s.weight;
    }
    if (total <= 0.0f) return false;
    out = sum / total;
    return true;
}

// With q and then -q at weight 0.5 each, the first call gives 0.5q, since a zero sum has dot
// product 0 and sign +1. The second finds a negative dot product, flips the sign and reaches q.
// The sum is not of unit length; callers normalise it.
void TransformConstraint::Accumulate(Quaternion& sum, const Quaternion& q, float w) {
    // Keep every rotation in the same hemisphere as the sum so that q and -q add up, not cancel.
    const float sign = glm::dot(sum, q) < 0.0f ? -1.0f : 1.0f;
    sum = Quaternion(sum.w + q.w * w * sign, sum.x + q.x * w * sign, sum.y + q.y * w * sign,
                     sum.z + q.z * w * sign);
}

bool TransformConstraint::AverageRotation(Quaternion& out) const {
    Quaternion sum(0, 0, 0, 0);
    float total = 0.0f;
    for (const ConstraintSource& s : sources_) {
        const Transform* t = s.sourceTransform.get();
        if (!t || !(s.weight > 0.0f)) continue;
        Accumulate(sum, t->rotation(), s.weight);
        total += s.weight;
    }
    // A sum of almost zero length has no direction to normalise, so it counts as no result even
    // though sources were present.
    if (total <= 0.0f || glm::dot(sum, sum) < 1e-12f) return false;
    out = glm::normalize(sum);
    return true;
}

bool TransformConstraint::AverageScale(Vector3& out) const {
    Vector3 sum(0);
    float total = 0.0f;
    for (const ConstraintSource& s : sources_) {
        const Transform* t = s.sourceTransform.get();
        if (!t || !(s.weight > 0.0f)) continue;
        sum += t->lossyScale() * s.weight;
        total += s.weight;
    }
    if (total <= 0.0f) return false;
    out = sum / total;
    return true;
}

// A local position equal to the last one written means nothing else moved the object, so the old
// rest value holds; any other value becomes the new rest. With rest 0, target 10 and weight 0.5,
// the result is 5 on every pass; taking 5 as the next rest would give 7.5 and creep towards the
// target. If other code sets 2, the rest becomes 2 and the result 6.
Vector3 TransformConstraint::RestPosition(const Transform& t) {
    if (!wrotePosition_ || t.localPosition() != writtenPosition_) restPosition_ = t.localPosition();
    return restPosition_;
}

Quaternion TransformConstraint::RestRotation(const Transform& t) {
    if (!wroteRotation_ || t.localRotation() != writtenRotation_) restRotation_ = t.localRotation();
    return restRotation_;
}

Vector3 TransformConstraint::RestScale(const Transform& t) {
    if (!wroteScale_ || t.localScale() != writtenScale_) restScale_ = t.localScale();
    return restScale_;
}

void TransformConstraint::WritePosition(Transform& t, const Vector3& worldTarget,
                                        const ConstraintAxes& axes) {
    const Vector3 rest = RestPosition(t);
    const Transform* parent = t.parent();
    // The rest value is local, so the target is brought into the parent's space before blending.
    // Axes that are switched off therefore hold their local rest value, not a world one.
    const Vector3 target = parent ? parent->InverseTransformPoint(worldTarget) : worldTarget;
    Vector3 result = rest;
    for (int i = 0; i < 3; ++i)
        if (axes[i]) result[i] = rest[i] + (target[i] - rest[i]) * weight_;
    t.localPosition(result);
    // Read back from the transform instead of copying `result`, because the rest check compares
    // exactly and must see the value the transform really holds.
    writtenPosition_ = t.localPosition();
    wrotePosition_ = true;
}

void TransformConstraint::WriteRotation(Transform& t, const Quaternion& worldTarget,
                                        const ConstraintAxes& axes) {
    const Quaternion rest = RestRotation(t);
    const Transform* parent = t.parent();
    const Quaternion target = parent ? math::Inverse(parent->rotation()) * worldTarget : worldTarget;
    Quaternion result;
    // With all axes on, the turn is blended directly as a quaternion, which avoids the detour
    // through Euler angles.
    if (axes.all()) {
        result = math::Slerp(rest, target, weight_);
    } else {
        // Per axis: each Euler angle is blended the short way round.
        const Vector3 r = math::EulerAngles(rest);
        const Vector3 g = math::EulerAngles(target);
        Vector3 e = r;
        for (int i = 0; i < 3; ++i) {
            if (!axes[i]) continue;
            // From 350 to 10 degrees: -340 + 540 = 200, and 200 - 180 = 20, so the angle goes
            // forward by 20 and not back by 340. The extra 360 within 540 keeps the fmod argument
            // positive for differences down to -540, as fmod keeps the sign of its input.
            float delta = std::fmod(g[i] - r[i] + 540.0f, 360.0f) - 180.0f;
            e[i] = r[i] + delta * weight_;
        }
        result = math::Euler(e);
    }
    t.localRotation(result);
    writtenRotation_ = t.localRotation();
    wroteRotation_ = true;
}

void TransformConstraint::WriteScale(Transform& t, const Vector3& worldTarget, const ConstraintAxes& axes) {
    const Vector3 rest = RestScale(t);
    const Transform* parent = t.parent();
    Vector3 target = worldTarget;
    if (parent) {
        const Vector3 p = parent->lossyScale();
        // A world scale of 6 under a parent scaled by 2 needs a local scale of 3. Where the
        // parent's scale is almost zero no local value could reach the target, so that axis stays
        // at rest and the division is avoided.
        for (int i = 0; i < 3; ++i) target[i] = std::fabs(p[i]) > 1e-6f ? worldTarget[i] / p[i] : rest[i];
    }
    Vector3 result = rest;
    for (int i = 0; i < 3; ++i)
        if (axes[i]) result[i] = rest[i] + (target[i] - rest[i]) * weight_;
    t.localScale(result);
    writtenScale_ = t.localScale();
    wroteScale_ = true;
}

// The rest pose and the last written values are not stored; they are working state, taken from the
// transform when the constraint is applied.
void TransformConstraint::Serialize(Archive& ar) {
    Behaviour::Serialize(ar);
    ar.Field("weight", weight_, FieldRange{0, 1});
    ar.Field("constraintActive", constraintActive_);
    ar.Field("sources", sources_);
}

void TransformConstraint::OnEnable() {
    detail::EnabledConstraints().Add(this);
}
void TransformConstraint::OnDisable() {
    detail::EnabledConstraints().Remove(this);
}

}  // namespace platform
