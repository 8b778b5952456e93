#pragma once
// IndicatorUIBase: a UI marker (the pointer) on an overlay canvas that follows a point of the 3D
// world, kept clampInsideScreen pixels inside the screen edges; points behind the camera are sent to
// the screen border.
//
// UpdatePosition: the main camera's viewport point of the world position; behind the camera
// (z < 0) it is mirrored back (Vector3Invert) and, when its positive side dominates, pushed onto the
// right/top edge (Vector3FixEdge); then it is converted to screen pixels and clamped. The pointer is
// moved, not rotated. Bad input is skipped, never shown: without a main camera or a pointer nothing
// happens, and a non-finite world position (or a projection that comes out non-finite, as from a
// degenerate camera) leaves the pointer where it was. The main camera is looked up on first use
// and kept; when the kept camera has been destroyed it is looked up again.
#include "Game/Lazy.h"
#include "Game/Optional.h"
#include "Game/RenderDependencies.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/Camera.h"

namespace Game::UI {

class IndicatorUIBase : public platform::Behaviour {
public:
    platform::Ref<platform::RectTransform> pointer() { return _pointer.Resolve(this); }

    virtual void UpdatePosition(const platform::Vector3& worldPosition);
    virtual void ClampIndicatorPosition(const platform::Vector2& reference);
    virtual float Vector3Min(const platform::Vector3& vector);
    virtual float Vector3Max(const platform::Vector3& vector);
    virtual float DirectionPreference(float lowerValue, float highestValue);
    virtual platform::Vector3 Vector3Invert(const platform::Vector3& viewport_position);
    virtual platform::Vector3 Vector3FixEdge(const platform::Vector3& vector);

    // The same as ClampIndicatorPosition for the (x, y) of a 3-vector, for authored events.
    void ClampIndicatorPosition(const platform::Vector3& reference) {
        ClampIndicatorPosition(platform::Vector2(reference.x, reference.y));
    }

    void Enable(bool enable);

    void Serialize(platform::Archive& archive) override;

    OptionalFloat clampInsideScreen{true, 100.0f};
    RectTransformDependency _pointer;
    Lazy<platform::Ref<platform::Camera>> cameraDependency{
        [] { return platform::Ref<platform::Camera>(platform::Camera::main()); }};

protected:
    IndicatorUIBase() = default;
};

}  // namespace Game::UI
