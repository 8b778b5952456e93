/*
 * Connects a collider to the physics world through world_, which OnEnable looks up and which then
 * receives the enable, disable, destroy and shape-change calls. While world_ is null, setters just
 * store their values.
 */
#include "platform/physics/Collider.h"

#include "platform/core/Archive.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/internal/PhysicsWorld.h"

namespace platform {

Collider::~Collider() {
    if (world_) world_->ForgetCollider(*this);
}

void Collider::isTrigger(bool value) {
    if (value == isTrigger_) return;
    isTrigger_ = value;
    ShapeChanged();
}

void Collider::center(const Vector3& value) {
    if (value == center_) return;
    center_ = value;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    if (world_) world_->ColliderChanged(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    // An active record already holds the resolved body, and no body there means static. Otherwise
    // the walk starts at this object and goes up through its parents, so the nearest enabled body
    // wins.
    if (record_ && record_->active) return record_->body ? record_->body->rigidbody : nullptr;
    for (const GameObject* g = &gameObject(); g; g = g->parentObject())
        for (std::size_t i = 0; i < g->componentCount(); ++i)
            if (auto* rb = dynamic_cast<Rigidbody*>(&g->componentAt(i)); rb && rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

Vector3 Collider::ClosestPoint(const Vector3& position) const {
    detail::WorldShape shape;
    detail::ComputeWorldShape(*this, record_ ? record_->mesh.get() : nullptr, shape);
    return detail::ClosestPoint(shape, position);
}

Bounds Collider::bounds() const {
    detail::WorldShape shape;
    detail::ComputeWorldShape(*this, record_ ? record_->mesh.get() : nullptr, shape);
    return Bounds::FromMinMax(shape.aabbMin, shape.aabbMax);
}

void Collider::Serialize(Archive& ar) {
    Behaviour::Serialize(ar);
    ar.Field("isTrigger", isTrigger_);
    ar.Field("center", center_);
}

void Collider::OnAfterLoad() { ShapeChanged(); }

void Collider::OnEnable() {
    // The lookup runs only while world_ is null. Without a PhysicsSystem the collider stays
    // unregistered, and the next enable tries again.
    if (!world_)
        if (PhysicsSystem* system = PhysicsSystem::Current()) world_ = &system->world();
    if (world_) world_->EnableCollider(*this);
}

void Collider::OnDisable() {
    if (world_) world_->DisableCollider(*this);
}

void Collider::OnDestroy() {
    if (world_) world_->DestroyCollider(*this);
}

}  // namespace platform
