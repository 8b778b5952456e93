#pragma once
// TransformConstraint: the base of the constraint components (aim, position, rotation, parent, scale,
// look-at). Each has a weight (0 to 1), an active flag and weighted sources that can be added and removed
// at run time. The animation system applies every enabled, active constraint after LateUpdate, in the
// order they were enabled.
//
// Applying one:
// - The target is computed from the sources: a source counts when its transform still exists and its
//   weight is above 0; their values are averaged by weight. A destroyed source is skipped; with no
//   source counting, the constraint leaves the object alone.
// - The object's own pose is the rest pose: the result is the rest pose blended towards the target by the
//   constraint's weight, per enabled axis, in the parent's space. While nothing else moves the object,
//   the rest pose stays the one it had before the constraint first wrote it; when code or an animator
//   moves it, that new pose is the rest pose. So weight 0.5 holds the object halfway, frame after frame.
#include <cstdint>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace platform {

class Transform;

struct ConstraintSource {
    Ref<Transform> sourceTransform;
    float weight = 1.0f;
    void Serialize(Archive& ar);
};

// Which axes a constraint drives (in the parent's space).
struct ConstraintAxes {
    bool x = true, y = true, z = true;
    bool all() const { return x && y && z; }
    bool operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    void Serialize(Archive& ar);
};

class TransformConstraint : public Behaviour {
public:
    float weight() const { return weight_; }
    void weight(float value);
    bool constraintActive() const { return constraintActive_; }
    void constraintActive(bool value) { constraintActive_ = value; }

    int sourceCount() const { return static_cast<int>(sources_.size()); }
    // Appends a source and returns its index.
    int AddSource(const ConstraintSource& source);
    // An index outside the list is ignored.
    void RemoveSource(int index);
    ConstraintSource GetSource(int index) const;
    void SetSource(int index, const ConstraintSource& source);
    void SetSources(const std::vector<ConstraintSource>& sources);
    const std::vector<ConstraintSource>& sources() const { return sources_; }

    // Applies the constraint now (the animation system calls it after LateUpdate).
    void ApplyConstraint();

    void Serialize(Archive& ar) override;
    void OnEnable() override;
    void OnDisable() override;
    ~TransformConstraint() override;

protected:
    TransformConstraint() = default;
    virtual void Apply(Transform& self) = 0;
    virtual void SourcesChanged() {}

    // Weighted averages of the counting sources; false when none counts.
    bool AveragePosition(Vector3& out) const;
    bool AverageRotation(Quaternion& out) const;
    bool AverageScale(Vector3& out) const;
    static void Accumulate(Quaternion& sum, const Quaternion& q, float w);

    // Rest-pose tracking and writing, in local (parent) space.
    Vector3 RestPosition(const Transform& t);
    Quaternion RestRotation(const Transform& t);
    Vector3 RestScale(const Transform& t);
    void WritePosition(Transform& t, const Vector3& worldTarget, const ConstraintAxes& axes);
    void WriteRotation(Transform& t, const Quaternion& worldTarget, const ConstraintAxes& axes);
    void WriteScale(Transform& t, const Vector3& worldTarget, const ConstraintAxes& axes);

private:
    float weight_ = 1.0f;
    bool constraintActive_ = true;
    std::vector<ConstraintSource> sources_;

    Vector3 restPosition_{0}, writtenPosition_{0};
    Quaternion restRotation_{1, 0, 0, 0}, writtenRotation_{1, 0, 0, 0};
    Vector3 restScale_{1}, writtenScale_{1};
    bool wrotePosition_ = false, wroteRotation_ = false, wroteScale_ = false;
};

}  // namespace platform
