/*
 * Runs a pickup from the trigger contact through the spawned effect to the request to destroy the
 * object.
 */
#include "Game/PhysicsSystem/PowerUp.h"

#include "platform/content/Instantiate.h"
#include "platform/core/Archive.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"

// The tag is read from the object that holds the collider, so an untagged child of the player does
// not count.
void PowerUp::OnTriggerEnter(platform::Collider& other) {
    if (gameObject().destroyRequested()) return;
    if (other.gameObject().CompareTag("Player")) Pickup();
}

void PowerUp::Pickup() {
    const platform::Transform& self = transform();
    platform::Instantiate(*pickupEffect, self.position(), self.rotation());
    platform::Destroy(gameObject());
}

void PowerUp::Serialize(platform::Archive& archive) {
    platform::Behaviour::Serialize(archive);
    archive.Field("pickupEffect", pickupEffect);
}
