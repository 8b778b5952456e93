/*
 * Adds a radius to Collider and reports the Sphere shape type; radius_ is private so that code
 * outside changes it through the setter, which notifies the base.
 */
#pragma once
// SphereCollider: a sphere of `radius` around `center`.
#include "platform/physics/Collider.h"

namespace platform {

class SphereCollider : public Collider {
public:
    float radius() const { return radius_; }
    void radius(float value);

    ColliderShape shapeType() const override { return ColliderShape::Sphere; }
    void AppendWorldTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const override;
    void Serialize(Archive& archive) override;

private:
    float radius_ = 0.5f;
};

}  // namespace platform
