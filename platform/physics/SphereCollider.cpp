/*
 * Tells the base class when a sphere's radius really changes, and makes its triangles from the
 * computed world shape.
 */
#include "platform/physics/SphereCollider.h"

#include "platform/core/Archive.h"
#include "platform/physics/internal/WorldShape.h"

namespace platform {

void SphereCollider::radius(float value) {
    // Setting the same radius again returns early, which spares a needless ShapeChanged().
    if (value == radius_) return;
    radius_ = value;
    ShapeChanged();
}

void SphereCollider::AppendWorldTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const {
    detail::WorldShape shape;
    detail::ComputeWorldShape(*this, nullptr, shape);
    detail::AppendTriangles(shape, vertices, indices);
}

void SphereCollider::Serialize(Archive& ar) {
    Collider::Serialize(ar);
    ar.Field("radius", radius_);
}

}  // namespace platform
