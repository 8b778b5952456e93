/*
 * Stores a box's edge lengths, telling the physics world only when they really change, and
 * produces triangles by building a temporary world shape from the current state on every call.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/core/Archive.h"
#include "platform/physics/internal/WorldShape.h"

namespace platform {

void BoxCollider::size(const Vector3& value) {
    if (value == size_) return;
    size_ = value;
    ShapeChanged();
}

void BoxCollider::AppendWorldTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const {
    detail::WorldShape shape;
    detail::ComputeWorldShape(*this, nullptr, shape);
    detail::AppendTriangles(shape, vertices, indices);
}

void BoxCollider::Serialize(Archive& ar) {
    Collider::Serialize(ar);
    ar.Field("size", size_);
}

}  // namespace platform
