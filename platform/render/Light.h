#pragma once
// Light: a light source for the renderer, as plain data. A backend reads it; nothing here draws.
//
// - type: Directional (lights along the object's +Z, everywhere; range unused), Point (from the
//   object's position out to `range`), Spot (a cone of `spotAngle` degrees along +Z, out to `range`).
// - color is linear RGB (alpha unused); intensity scales it. Set in code, a negative (or NaN)
//   intensity or range reads as 0 and the spot angle is clamped to [1, 179] degrees; content with
//   values outside those ranges is refused at load.
// - The light shines while the component is enabled on an active object (Behaviour's enabled flag).
//
// A renderer that wants one sun takes the first shining directional light (Light::FirstDirectional);
// that walks the loaded scenes, so look it up when scenes change rather than every frame.
#include <cstdint>
#include <span>

#include "platform/core/Archive.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace platform {

enum class LightType : std::int32_t { Directional = 0, Point = 1, Spot = 2 };
std::span<const EnumEntry> EnumEntries(LightType*);

class Light : public Behaviour {
public:
    LightType type() const { return type_; }
    void type(LightType value) { type_ = value; }
    const Color& color() const { return color_; }
    void color(const Color& value) { color_ = value; }
    float intensity() const { return intensity_; }
    void intensity(float value);
    float range() const { return range_; }
    void range(float value);
    float spotAngle() const { return spotAngle_; }
    void spotAngle(float degrees);

    // Whether the light shines now: enabled, on an active object.
    bool isShining() const { return isActiveAndEnabled(); }
    // The world direction the light travels (+Z of its object).
    Vector3 direction() const;

    // The first shining directional light of the loaded scenes, or null.
    static Light* FirstDirectional();

    void Serialize(Archive& archive) override;
    void OnAfterLoad() override;

private:
    LightType type_ = LightType::Point;
    Color color_ = Color::White();
    float intensity_ = 1.0f;
    float range_ = 10.0f;
    float spotAngle_ = 30.0f;
};

}  // namespace platform
