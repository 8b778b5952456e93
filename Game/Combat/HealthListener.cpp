/*
 * Serializes the three event lists after the base fields, each under the same key as its member
 * name.
 */
#include "Game/Combat/HealthListener.h"

#include "platform/core/Archive.h"

namespace Game::Combat {

void HealthListener::Serialize(platform::Archive& archive) {
    platform::Behaviour::Serialize(archive);
    archive.Field("onHealthChanged", onHealthChanged);
    archive.Field("onDamage", onDamage);
    archive.Field("onDeath", onDeath);
}

}  // namespace Game::Combat
