#pragma once
// The transform constraints (see TransformConstraint for sources, weight and the rest pose).
//
// - PositionConstraint: the object's position follows the sources' average position plus
//   `translationOffset` (world units).
// - RotationConstraint: the object's rotation follows the sources' average rotation, then turned by
//   `rotationOffset` (Euler degrees, in the result's own axes).
// - ScaleConstraint: the object's world scale follows the sources' average world scale times
//   `scaleOffset`, per axis.
// - ParentConstraint: the object moves as if it were a child of each source, held at that source's
//   translation and rotation offset (`translationOffsets[i]`, `rotationOffsets[i]`, zero when missing);
//   the poses are averaged by source weight.
// - AimConstraint: turns the object so that its `aimVector` (local axis) points at the sources' average
//   position, keeping its `upVector` towards the world up of `worldUpType`; then `rotationOffset`.
// - LookAtConstraint: turns the object's forward (+Z) at the sources' average position with up the world
//   up (or `worldUpObject`'s up when `useUpObject`), rolled by `roll` degrees, then `rotationOffset`.
// Aiming at a point on the object itself leaves it as it is.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/animation/TransformConstraint.h"
#include "platform/core/Archive.h"

namespace platform {

class PositionConstraint final : public TransformConstraint {
public:
    Vector3 translationOffset{0, 0, 0};
    ConstraintAxes translationAxis;
    void Serialize(Archive& ar) override;

protected:
    void Apply(Transform& self) override;
};

class RotationConstraint final : public TransformConstraint {
public:
    Vector3 rotationOffset{0, 0, 0};
    ConstraintAxes rotationAxis;
    void Serialize(Archive& ar) override;

protected:
    void Apply(Transform& self) override;
};

class ScaleConstraint final : public TransformConstraint {
public:
    Vector3 scaleOffset{1, 1, 1};
    ConstraintAxes scalingAxis;
    void Serialize(Archive& ar) override;

protected:
    void Apply(Transform& self) override;
};

class ParentConstraint final : public TransformConstraint {
public:
    std::vector<Vector3> translationOffsets;
    std::vector<Vector3> rotationOffsets;
    ConstraintAxes translationAxis;
    ConstraintAxes rotationAxis;

    void SetTranslationOffset(int index, const Vector3& offset);
    void SetRotationOffset(int index, const Vector3& eulerDegrees);
    Vector3 GetTranslationOffset(int index) const;
    Vector3 GetRotationOffset(int index) const;
    // Sets every source's offsets so that the object keeps its current world pose.
    void KeepCurrentOffsets();
    void Serialize(Archive& ar) override;

protected:
    void Apply(Transform& self) override;
    void SourcesChanged() override;
};

enum class WorldUpType : std::int32_t {
    SceneUp = 0,
    ObjectUp = 1,
    ObjectRotationUp = 2,
    Vector = 3,
    None = 4
};
std::span<const EnumEntry> EnumEntries(WorldUpType*);

class AimConstraint final : public TransformConstraint {
public:
    Vector3 aimVector{0, 0, 1};
    Vector3 upVector{0, 1, 0};
    WorldUpType worldUpType = WorldUpType::SceneUp;
    Vector3 worldUpVector{0, 1, 0};
    Ref<Transform> worldUpObject;
    Vector3 rotationOffset{0, 0, 0};
    ConstraintAxes rotationAxis;
    void Serialize(Archive& ar) override;

protected:
    void Apply(Transform& self) override;
};

class LookAtConstraint final : public TransformConstraint {
public:
    float roll = 0.0f;
    bool useUpObject = false;
    Ref<Transform> worldUpObject;
    Vector3 rotationOffset{0, 0, 0};
    void Serialize(Archive& ar) override;

protected:
    void Apply(Transform& self) override;
};

}  // namespace platform
