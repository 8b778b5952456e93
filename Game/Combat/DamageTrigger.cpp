/*
 * Passes the authored damage to an IDamageable on each stay callback and leaves it to that target
 * to accept or refuse it.
 */
#include "Game/Combat/DamageTrigger.h"

#include "Game/Combat/IDamageable.h"
#include "platform/core/Archive.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace Game::Combat {

// With damage 2, 50 callbacks take 100 points from a Health that accepts them all.
void DamageTrigger::OnTriggerStay(platform::Collider& other) {
    if (IDamageable* damageable = other.gameObject().GetComponent<IDamageable>()) damageable->Damage(damage);
}

void DamageTrigger::Serialize(platform::Archive& archive) {
    platform::Behaviour::Serialize(archive);
    archive.Field("damgeablLayers", damgeablLayers);
    archive.Field("damage", damage);
}

}  // namespace Game::Combat
