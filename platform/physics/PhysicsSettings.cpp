/*
 * Carries authored physics settings into the global layer names and a PhysicsSystem. Awake runs
 * Apply, which sets the names and hands over to ApplyTo if a system exists; ApplyTo can also be
 * called directly with a system. Bad entries are logged or skipped one by one, and the rest still
 * take effect.
 */
#include "platform/physics/PhysicsSettings.h"

#include <charconv>

#include "platform/core/Archive.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsSystem.h"

namespace platform {

namespace {

// A layer by name, or by its number written as text; -1 when neither.
int ResolveLayer(const std::string& text) {
    // A name wins over a number, so if some layer is named "8", that text means the named layer.
    if (int layer = LayerMask::NameToLayer(text); layer >= 0) return layer;
    int value = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number in range: "8" gives 8, while "8x" stops before the end and
    // "-3" is negative, so both give -1.
    if (error == std::errc() && end == text.data() + text.size() && value >= 0 && value < LayerMask::kLayerCount)
        return value;
    return -1;
}

}  // namespace

void PhysicsSettings::LayerName::Serialize(Archive& ar) {
    ar.Field("layer", layer);
    ar.Field("name", name);
}

void PhysicsSettings::LayerPair::Serialize(Archive& ar) {
    ar.Field("layerA", layerA);
    ar.Field("layerB", layerB);
}

void PhysicsSettings::Serialize(Archive& ar) {
    DataAsset::Serialize(ar);
    ar.Field("layerNames", layerNames);
    ar.Field("ignoredCollisions", ignoredCollisions);
    ar.Field("gravity", gravity);
    ar.Field("queriesHitTriggers", queriesHitTriggers);
}

void PhysicsSettings::Awake() { Apply(); }

void PhysicsSettings::Apply() const {
    for (const LayerName& entry : layerNames) {
        if (entry.layer < 0 || entry.layer >= LayerMask::kLayerCount) {
            Log::Error(fmt::format("PhysicsSettings '{}': layer {} (\"{}\") is not between 0 and 31.", name(),
                                   entry.layer, entry.name));
            continue;
        }
        LayerMask::SetLayerName(entry.layer, entry.name);
    }
    // Without a system only the layer names take effect here.
    if (PhysicsSystem* system = PhysicsSystem::Current()) ApplyTo(*system);
}

void PhysicsSettings::ApplyTo(PhysicsSystem& system) const {
    // Names are set again because ApplyTo may run without Apply, and ResolveLayer below needs
    // them. Out-of-range entries are skipped without a message, as Apply logs them.
    for (const LayerName& entry : layerNames)
        if (entry.layer >= 0 && entry.layer < LayerMask::kLayerCount) LayerMask::SetLayerName(entry.layer, entry.name);
    system.gravity(gravity);
    system.queriesHitTriggers(queriesHitTriggers);
    // Must come before the loop, or it would undo the pairs set there; it also keeps pairs from
    // earlier settings from lingering.
    system.ResetLayerCollisionMatrix();
    for (const LayerPair& pair : ignoredCollisions) {
        const int a = ResolveLayer(pair.layerA), b = ResolveLayer(pair.layerB);
        if (a < 0 || b < 0) {
            Log::Error(fmt::format("PhysicsSettings '{}': ignoredCollisions names an unknown layer (\"{}\", \"{}\").",
                                   name(), pair.layerA, pair.layerB));
            continue;
        }
        system.IgnoreLayerCollision(a, b, true);
    }
}

}  // namespace platform
