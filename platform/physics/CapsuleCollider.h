#pragma once
// CapsuleCollider: a capsule around `center` along a local axis (`direction` 0 = X, 1 = Y, 2 = Z).
// `height` is the full length including both caps; a height below twice the radius gives a sphere.
#include "platform/physics/Collider.h"

namespace platform {

class CapsuleCollider : public Collider {
public:
    float radius() const { return radius_; }
    void radius(float value);
    float height() const { return height_; }
    void height(float value);
    int direction() const { return direction_; }
    // Values outside 0..2 are ignored.
    void direction(int value);

    ColliderShape shapeType() const override { return ColliderShape::Capsule; }
    void AppendWorldTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const override;
    void Serialize(Archive& archive) override;
    void OnAfterLoad() override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    std::int32_t direction_ = 1;
};

}  // namespace platform
