/*
 * Carries a world point through viewport space to screen pixels and places the pointer there.
 * UpdatePosition does the projection and corrects points behind the camera; ClampIndicatorPosition
 * applies the margin and is the one step that moves the pointer. Values are checked for being
 * finite after each conversion, because NaN passes through comparisons and would reach the
 * pointer.
 */
#include "Game/UI/IndicatorUIBase.h"

#include <cmath>

#include "platform/core/Archive.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Screen.h"

namespace Game::UI {

namespace {

bool Finite(const platform::Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The lower bound when below it, else the upper bound when above it (so the lower bound wins when the
// bounds cross on a screen smaller than twice the margin).
float ClampTo(float value, float low, float high) {
    if (value < low) return low;
    if (value > high) return high;
    return value;
}

}  // namespace

void IndicatorUIBase::UpdatePosition(const platform::Vector3& worldPosition) {
    if (!Finite(worldPosition)) return;
    platform::Camera* camera = cameraDependency.Resolve().get();
    if (!camera) camera = cameraDependency.ForceResolve().get();  // the kept camera was destroyed
    if (!camera) return;
    platform::Vector3 v = camera->WorldToViewportPoint(worldPosition);
    if (!Finite(v)) return;
    // A point at (0.3, 0.6, -5) is mirrored to (0.7, 0.4, 0), then its larger coordinate goes to
    // the edge, giving (1, 0.4, 0).
    if (v.z < 0.0f) v = Vector3FixEdge(Vector3Invert(v));
    const platform::Vector3 s = camera->ViewportToScreenPoint(v);
    // Only x and y are tested, as the depth is dropped in the next step.
    if (!std::isfinite(s.x) || !std::isfinite(s.y)) return;
    ClampIndicatorPosition(platform::Vector2(s.x, s.y));
}

void IndicatorUIBase::ClampIndicatorPosition(const platform::Vector2& reference) {
    float x = reference.x, y = reference.y;
    // Repeated here because this method is public and can be called without UpdatePosition.
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    if (clampInsideScreen.enabled) {
        const float m = clampInsideScreen.value;
        // On a screen 1920 pixels wide with a margin of 100, x is held between 100 and 1820.
        x = ClampTo(x, m, static_cast<float>(platform::Screen::width()) - m);
        y = ClampTo(y, m, static_cast<float>(platform::Screen::height()) - m);
    }
    if (platform::RectTransform* rect = pointer().get()) rect->transform().position({x, y, 0.0f});
}

float IndicatorUIBase::Vector3Min(const platform::Vector3& vector) {
    // The 0 caps the result, so it is negative only when x or y is; z is ignored.
    return std::fmin(std::fmin(vector.x, vector.y), 0.0f);
}

float IndicatorUIBase::Vector3Max(const platform::Vector3& vector) {
    // The 0 is a floor: with x and y both negative the result is 0.
    return std::fmax(std::fmax(vector.x, vector.y), 0.0f);
}

float IndicatorUIBase::DirectionPreference(float lowerValue, float highestValue) {
    // Returns a magnitude without its sign; the caller finds which side won by comparing it with
    // the highest value.
    return std::fmax(std::fabs(lowerValue), std::fabs(highestValue));
}

platform::Vector3 IndicatorUIBase::Vector3Invert(const platform::Vector3& viewport_position) {
    // Mirrors through the viewport centre (0.5, 0.5), so 0.3 becomes 0.7. The depth is set to 0,
    // so the point no longer counts as behind.
    return {1.0f - viewport_position.x, 1.0f - viewport_position.y, 0.0f};
}

platform::Vector3 IndicatorUIBase::Vector3FixEdge(const platform::Vector3& vector) {
    platform::Vector3 v = vector;
    const float highest = Vector3Max(v);
    const float lowest = Vector3Min(v);
    const float preference = DirectionPreference(lowest, highest);
    // For (-1.5, 0.4) the preference is 1.5 and the highest 0.4, so the point is returned
    // unchanged, already beyond the left edge. The exact comparison works because the preference
    // is a copy of one of the two magnitudes.
    if (preference == highest) {
        // Both coordinates are tested, so equal ones such as (0.7, 0.7) go to the corner (1, 1).
        if (v.x == highest) v.x = 1.0f;
        if (v.y == highest) v.y = 1.0f;
    }
    return v;
}

void IndicatorUIBase::Enable(bool enable) {
    // Switches the pointer's object, not this component, so Update can go on running while the
    // pointer is hidden.
    if (platform::RectTransform* rect = pointer().get()) rect->gameObject().SetActive(enable);
}

void IndicatorUIBase::Serialize(platform::Archive& archive) {
    platform::Behaviour::Serialize(archive);
    archive.Field("clampInsideScreen", clampInsideScreen);
    archive.Field("_pointer", _pointer);
}

}  // namespace Game::UI
