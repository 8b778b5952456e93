/*
 * Registers the UI component types and the font asset type under the names content uses, each with
 * its base type.
 */
#include "platform/ui/RegisterUiTypes.h"

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace platform {

void RegisterUiTypes(TypeRegistry& registry) {
    // Core types go first, ahead of the entries below that name Component, Behaviour and DataAsset
    // as bases. The list keeps the same order within itself: Graphic precedes Image and Text, and
    // Selectable precedes Button, Slider and Scrollbar.
    RegisterCoreTypes(registry);
    registry.Register<RectTransform, Component>("RectTransform", "UI/Rect Transform");
    registry.Register<Canvas, Behaviour>("Canvas", "UI/Canvas");
    registry.Register<CanvasGroup, Behaviour>("CanvasGroup", "UI/Canvas Group");
    registry.Register<Graphic, Behaviour>("Graphic");
    registry.Register<Image, Graphic>("Image", "UI/Image");
    // The chained Method call also registers a member function by name; Button, Slider and
    // Scrollbar do the same.
    registry.Register<Text, Graphic>("Text", "UI/Text").Method<&Text::SetText>("SetText");
    registry.Register<Selectable, Behaviour>("Selectable");
    registry.Register<Button, Selectable>("Button", "UI/Button").Method<&Button::Press>("Press");
    registry.Register<Slider, Selectable>("Slider", "UI/Slider")
        .Method<&Slider::SetValueWithoutNotify>("SetValueWithoutNotify");
    registry.Register<Scrollbar, Selectable>("Scrollbar", "UI/Scrollbar")
        .Method<&Scrollbar::SetValueWithoutNotify>("SetValueWithoutNotify");
    registry.Register<ScrollRect, Behaviour>("ScrollRect", "UI/Scroll Rect");
    registry.Register<Font, DataAsset>("Font", "UI/Font");
}

}  // namespace platform
