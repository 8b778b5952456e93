#pragma once
// Graphic: something a canvas draws (images, text labels), with a tint and a raycast-target flag.
// Only graphics with raycastTarget set can be hit by the pointer; what they hit is decided by their
// RectTransform's rectangle.
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace platform {

class Canvas;
class RectTransform;

class Graphic : public Behaviour {
public:
    const Color& color() const { return color_; }
    void color(const Color& c);
    bool raycastTarget() const { return raycastTarget_; }
    void raycastTarget(bool v) { raycastTarget_ = v; }

    RectTransform* rectTransform() const;
    Canvas* canvas() const;
    // The tint with the canvas groups' alpha applied, as it is drawn.
    Color drawColor() const;
    // Whether the pointer at this screen point hits the graphic (active, enabled, raycast target,
    // not under a group that stops raycasts, inside the rect).
    virtual bool Raycast(const Vector2& screenPoint) const;

    void Serialize(Archive& archive) override;
    void OnAfterLoad() override { color(color_); }

protected:
    Graphic() = default;

private:
    Color color_ = Color::White();
    bool raycastTarget_ = true;
};

}  // namespace platform
