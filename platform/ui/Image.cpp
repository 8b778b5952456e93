/*
 * Works out where a sprite is drawn inside its rect and how much of it shows. drawRect fits the
 * sprite's aspect, and filledRect cuts that result down for straight fills. Serialize handles the
 * raw fields, so OnAfterLoad passes them through the setters to bring them into range.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Archive.h"
#include "platform/render/Sprite.h"
#include "platform/ui/RectTransform.h"

namespace platform {
namespace {

constexpr EnumEntry kFillMethods[] = {{"None", 0},     {"Horizontal", 1}, {"Vertical", 2},
                                      {"Radial90", 3}, {"Radial180", 4},  {"Radial360", 5}};

// Highest origin a method accepts: two choices for straight fills, four for radial ones.
std::int32_t MaxOrigin(FillMethod m) {
    switch (m) {
        case FillMethod::Horizontal:
        case FillMethod::Vertical:
            return 1;
        case FillMethod::Radial90:
        case FillMethod::Radial180:
        case FillMethod::Radial360:
            return 3;
        case FillMethod::None:
            break;
    }
    return 0;
}

}  // namespace

std::span<const EnumEntry> EnumEntries(FillMethod*) {
    return kFillMethods;
}

Sprite* Image::sprite() const {
    return sprite_.get();
}
void Image::sprite(Sprite* s) {
    sprite_ = s;
}

void Image::fillMethod(FillMethod m) {
    fillMethod_ = (std::int32_t(m) >= 0 && std::int32_t(m) <= 5) ? m : FillMethod::None;
    // The allowed range depends on the method, so the origin is clamped again: 3 under Radial90
    // becomes 1 under Horizontal.
    fillOrigin(fillOrigin_);
}

void Image::fillOrigin(std::int32_t origin) {
    fillOrigin_ = std::clamp(origin, 0, MaxOrigin(fillMethod_));
}

void Image::fillAmount(float amount) {
    // Non-finite amounts become 0, positive infinity included.
    fillAmount_ = std::isfinite(amount) ? math::Clamp01(amount) : 0.0f;
}

Rect Image::drawRect() const {
    RectTransform* rt = rectTransform();
    Rect r = rt ? rt->rect() : Rect{};
    Sprite* s = sprite_.get();
    if (!preserveAspect_ || !s || r.width <= 0 || r.height <= 0) return r;
    Rect sr = s->rect();
    // Negated comparisons also catch NaN, and a zero height never reaches the division.
    if (!(sr.width > 0) || !(sr.height > 0)) return r;
    float aspect = sr.width / sr.height;
    // A 200 x 100 rect with a square sprite has 2 > 1, so the width shrinks to 100 and x moves by
    // 50 to centre it. Otherwise the height shrinks in the same way.
    if (r.width / r.height > aspect) {
        float w = r.height * aspect;
        return {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
    }
    float h = r.width / aspect;
    return {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
}

Rect Image::filledRect() const {
    Rect r = drawRect();
    if (fillMethod_ == FillMethod::Horizontal) {
        float w = r.width * fillAmount_;
        // Origin 1 fills from the far end: a width of 100 at amount 0.25 starts at x + 75.
        return {fillOrigin_ == 1 ? r.x + r.width - w : r.x, r.y, w, r.height};
    }
    if (fillMethod_ == FillMethod::Vertical) {
        float h = r.height * fillAmount_;
        return {r.x, fillOrigin_ == 1 ? r.y + r.height - h : r.y, r.width, h};
    }
    // Radial fills get the whole draw rect, with fillAmount not applied, since a rectangle cannot
    // describe their shape.
    return r;
}

void Image::Serialize(Archive& ar) {
    Graphic::Serialize(ar);
    ar.Field("sprite", sprite_);
    ar.Field("fillMethod", fillMethod_);
    ar.Field("fillOrigin", fillOrigin_);
    ar.Field("fillAmount", fillAmount_);
    ar.Field("fillClockwise", fillClockwise_);
    ar.Field("preserveAspect", preserveAspect_);
}

void Image::OnAfterLoad() {
    Graphic::OnAfterLoad();
    // This also clamps the loaded origin, which is why fillOrigin needs no call of its own.
    fillMethod(fillMethod_);
    fillAmount(fillAmount_);
}

}  // namespace platform
