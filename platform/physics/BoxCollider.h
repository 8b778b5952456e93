#pragma once
// BoxCollider: an oriented box of `size` (full edge lengths, local space) around `center`.
#include "platform/physics/Collider.h"

namespace platform {

class BoxCollider : public Collider {
public:
    const Vector3& size() const { return size_; }
    void size(const Vector3& value);

    ColliderShape shapeType() const override { return ColliderShape::Box; }
    void AppendWorldTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const override;
    void Serialize(Archive& archive) override;

private:
    Vector3 size_{1, 1, 1};
};

}  // namespace platform
