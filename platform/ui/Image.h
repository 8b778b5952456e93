#pragma once
// Image: a sprite (or a plain tinted rectangle without one) filling its rect.
//
// Fill: with a fill method other than None only the `fillAmount` part of the image is drawn, growing
// from `fillOrigin`: Horizontal (0 left, 1 right), Vertical (0 bottom, 1 top), Radial90 (0 bottom-left,
// 1 top-left, 2 top-right, 3 bottom-right corner), Radial180 and Radial360 (0 bottom, 1 left, 2 top,
// 3 right edge), clockwise or not. fillAmount is clamped to [0, 1] (NaN reads as 0) and the origin to
// the method's range. With preserveAspect the sprite is drawn at its aspect ratio, centred in the rect.
#include <cstdint>
#include <span>

#include "platform/core/Archive.h"
#include "platform/core/Ref.h"
#include "platform/render/Rect.h"
#include "platform/ui/Graphic.h"

namespace platform {

class Sprite;

enum class FillMethod : std::int32_t {
    None = 0,
    Horizontal = 1,
    Vertical = 2,
    Radial90 = 3,
    Radial180 = 4,
    Radial360 = 5
};
std::span<const EnumEntry> EnumEntries(FillMethod*);

class Image : public Graphic {
public:
    Image() = default;

    Sprite* sprite() const;
    void sprite(Sprite* s);
    FillMethod fillMethod() const { return fillMethod_; }
    void fillMethod(FillMethod m);
    std::int32_t fillOrigin() const { return fillOrigin_; }
    void fillOrigin(std::int32_t origin);
    float fillAmount() const { return fillAmount_; }
    void fillAmount(float amount);
    bool fillClockwise() const { return fillClockwise_; }
    void fillClockwise(bool v) { fillClockwise_ = v; }
    bool preserveAspect() const { return preserveAspect_; }
    void preserveAspect(bool v) { preserveAspect_ = v; }

    // The local rectangle the sprite is drawn into (the rect, or its aspect-fitted part).
    Rect drawRect() const;
    // For linear fills: the part of drawRect() that is shown (the whole of it otherwise).
    Rect filledRect() const;

    void Serialize(Archive& archive) override;
    void OnAfterLoad() override;

private:
    Ref<Sprite> sprite_;
    FillMethod fillMethod_ = FillMethod::None;
    std::int32_t fillOrigin_ = 0;
    float fillAmount_ = 1.0f;
    bool fillClockwise_ = true;
    bool preserveAspect_ = false;
};

}  // namespace platform
