/*
 * Looks up the hit's body and transform from its collider at the time of the call, so both turn
 * null once the collider is gone.
 */
#include "platform/physics/RaycastHit.h"

#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

Transform* RaycastHit::transform() const {
    Collider* c = collider.get();
    if (!c) return nullptr;
    Rigidbody* rb = c->attachedRigidbody();
    return rb ? &rb->transform() : &c->transform();
}

Rigidbody* RaycastHit::rigidbody() const {
    Collider* c = collider.get();
    return c ? c->attachedRigidbody() : nullptr;
}

}  // namespace platform
