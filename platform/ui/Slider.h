#pragma once
// Slider: a value between minValue and maxValue set by pressing or dragging along it.
//
// The value is clamped to [min, max] (rounded with wholeNumbers); onValueChanged fires when it
// changes, not when it is set to what it was. A non-finite value is ignored; max below min reads as
// min. The pointer is mapped onto the rect of the handle's parent (else the fill's parent, else the
// slider's own rect); fillRect and handleRect are moved by their anchors along the slider's axis.
#include "platform/core/Ref.h"
#include "platform/reflect/BindableEvent.h"
#include "platform/ui/Direction.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Selectable.h"

namespace platform {

class RectTransform;

class Slider : public Selectable, public IPointerDownHandler, public IPointerUpHandler, public IDragHandler {
public:
    Slider() = default;

    float minValue() const { return minValue_; }
    void minValue(float v);
    float maxValue() const { return maxValue_; }
    void maxValue(float v);
    bool wholeNumbers() const { return wholeNumbers_; }
    void wholeNumbers(bool v);
    float value() const { return value_; }
    void value(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    void normalizedValue(float t);
    SliderDirection direction() const { return direction_; }
    void direction(SliderDirection d);
    RectTransform* fillRect() const;
    void fillRect(RectTransform* r);
    RectTransform* handleRect() const;
    void handleRect(RectTransform* r);
    FloatBindableEvent& onValueChanged() { return onValueChanged_; }

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void Serialize(Archive& archive) override;
    void OnAfterLoad() override;
    void OnEnable() override { UpdateVisuals(); }

private:
    void Set(float v, bool notify);
    float Clamp(float v) const;
    void UpdateDrag(const PointerEventData& data);
    void UpdateVisuals();

    Ref<RectTransform> fillRect_;
    Ref<RectTransform> handleRect_;
    SliderDirection direction_ = SliderDirection::LeftToRight;
    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    float value_ = 0.0f;
    FloatBindableEvent onValueChanged_;
};

}  // namespace platform
