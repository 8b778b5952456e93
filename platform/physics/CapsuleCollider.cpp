/*
 * Keeps a capsule's dimensions and axis, with setters that report real changes through
 * ShapeChanged. Loading writes the fields directly and bypasses those setters, so OnAfterLoad
 * repeats the axis check.
 */
#include "platform/physics/CapsuleCollider.h"

#include "platform/core/Archive.h"
#include "platform/core/Log.h"
#include "platform/physics/internal/WorldShape.h"

namespace platform {

void CapsuleCollider::radius(float value) {
    if (value == radius_) return;
    radius_ = value;
    ShapeChanged();
}

void CapsuleCollider::height(float value) {
    if (value == height_) return;
    height_ = value;
    ShapeChanged();
}

void CapsuleCollider::direction(int value) {
    // An out-of-range axis is refused silently and the old one stays, whereas a loaded one is
    // replaced by 1.
    if (value < 0 || value > 2 || value == direction_) return;
    direction_ = value;
    ShapeChanged();
}

void CapsuleCollider::AppendWorldTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const {
    detail::WorldShape shape;
    detail::ComputeWorldShape(*this, nullptr, shape);
    detail::AppendTriangles(shape, vertices, indices);
}

void CapsuleCollider::Serialize(Archive& ar) {
    Collider::Serialize(ar);
    ar.Field("radius", radius_);
    ar.Field("height", height_);
    ar.Field("direction", direction_);
}

void CapsuleCollider::OnAfterLoad() {
    if (direction_ < 0 || direction_ > 2) {
        Log::Warning(fmt::format("CapsuleCollider: direction {} is not 0, 1 or 2; using 1 (Y).", direction_));
        direction_ = 1;
    }
    // Comes last because the base call runs ShapeChanged, so the world hears of the change only
    // once direction_ is valid.
    Collider::OnAfterLoad();
}

}  // namespace platform
