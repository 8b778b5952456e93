/*
 * Holds light values to their limits and finds a directional light by walking the loaded objects.
 * The setters and OnAfterLoad share the same limits, so loaded values and values set in code end
 * up in the same ranges.
 */
#include "platform/render/Light.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"

namespace platform {

std::span<const EnumEntry> EnumEntries(LightType*) {
    static constexpr EnumEntry entries[] = {{"Directional", 0}, {"Point", 1}, {"Spot", 2}};
    return entries;
}

namespace {
float NonNegative(float v) {
    // Infinity becomes 0 as well, not a very large value.
    return std::isfinite(v) && v > 0.0f ? v : 0.0f;
}
}  // namespace

void Light::intensity(float value) {
    intensity_ = NonNegative(value);
}

void Light::range(float value) {
    range_ = NonNegative(value);
}

void Light::spotAngle(float degrees) {
    // NaN would fail both comparisons below and be stored as it is, so it is replaced first.
    if (!std::isfinite(degrees)) degrees = 30.0f;
    spotAngle_ = degrees < 1.0f ? 1.0f : (degrees > 179.0f ? 179.0f : degrees);
}

Vector3 Light::direction() const {
    return transform().forward();
}

Light* Light::FirstDirectional() {
    Engine* engine = Engine::Current();
    if (!engine) return nullptr;
    Light* found = nullptr;
    engine->VisitLoadedObjects(false, [&](GameObject& g) {
        for (std::size_t i = 0; i < g.componentCount(); ++i) {
            auto* l = dynamic_cast<Light*>(&g.componentAt(i));
            // A component already asked to be destroyed is passed over, even if it still counts as
            // shining.
            if (l && !l->destroyRequested() && l->type() == LightType::Directional && l->isShining()) {
                found = l;
                return false;
            }
        }
        return true;
    });
    return found;
}

void Light::Serialize(Archive& ar) {
    Behaviour::Serialize(ar);
    ar.Field("type", type_);
    ar.Field("color", color_);
    ar.Field("intensity", intensity_, FieldRange::AtLeast(0));
    ar.Field("range", range_, FieldRange::AtLeast(0));
    ar.Field("spotAngle", spotAngle_, FieldRange{1, 179});
}

void Light::OnAfterLoad() {
    // Serialize fills the members directly, so each limited one goes back through its setter.
    intensity(intensity_);
    range(range_);
    spotAngle(spotAngle_);
}

}  // namespace platform
