// Widget models: fill clamping, number labels without allocation, slider and scroll bar values.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "UiTestSupport.h"
#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace uitest {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

class WidgetTest : public UiTest {};

TEST_F(WidgetTest, FillAmountAndOriginAreClamped) {
    Canvas& canvas = MakeCanvas();
    RectTransform& bar = MakeRect(canvas, "Bar", {0, 0}, {200, 20});
    auto& image = bar.gameObject().AddComponent<Image>();
    // Pairs of input and expected result: values outside 0 to 1 go to the nearer end, and NaN
    // becomes 0.
    const std::pair<float, float> amounts[] = {{0.5f, 0.5f}, {1.7f, 1}, {-0.2f, 0}, {kNaN, 0}, {1, 1}};
    for (auto [in, out] : amounts) {
        image.fillAmount(in);
        EXPECT_EQ(image.fillAmount(), out) << in;
    }
    image.fillMethod(FillMethod::Horizontal);
    // A horizontal fill has two origins, 0 and 1, so 7 is cut to 1; a radial fill over 360 degrees
    // accepts 3 as well.
    image.fillOrigin(7);
    EXPECT_EQ(image.fillOrigin(), 1);
    image.fillMethod(FillMethod::Radial360);
    image.fillOrigin(3);
    EXPECT_EQ(image.fillOrigin(), 3);
    image.fillMethod(FillMethod::Vertical);
    EXPECT_EQ(image.fillOrigin(), 1);  // re-clamped for the new method
    image.fillOrigin(-4);
    EXPECT_EQ(image.fillOrigin(), 0);

    // The shown part of a linear fill, from the right edge.
    image.fillMethod(FillMethod::Horizontal);
    // Origin 1 is the right edge. The bar spans -100 to 100 in local units, so a quarter of it is
    // 50 wide and starts at x = 50.
    image.fillOrigin(1);
    image.fillAmount(0.25f);
    Rect shown = image.filledRect();
    EXPECT_FLOAT_EQ(shown.x, 50);
    EXPECT_FLOAT_EQ(shown.width, 50);
    EXPECT_FLOAT_EQ(shown.height, 20);

    // A 2:1 sprite kept at its aspect in the 10:1 bar: 40 x 20, centred.
    auto& sprite = engine().CreateAsset<Sprite>();
    sprite.rect({0, 0, 64, 32});
    image.sprite(&sprite);
    image.preserveAspect(true);
    // Height is the limit: 20 high at 2:1 gives 40 wide, and centring puts the left edge at -20.
    Rect fitted = image.drawRect();
    EXPECT_FLOAT_EQ(fitted.x, -20);
    EXPECT_FLOAT_EQ(fitted.width, 40);
    EXPECT_FLOAT_EQ(fitted.height, 20);
}

TEST_F(WidgetTest, CanvasGroupsCombineDownTheHierarchy) {
    Canvas& canvas = MakeCanvas();
    RectTransform& panel = MakeRect(canvas, "Panel", {0, 0}, {200, 200});
    RectTransform& icon = MakeRect(panel, "Icon", {0, 0}, {20, 20});
    auto& image = icon.gameObject().AddComponent<Image>();
    image.color({1, 1, 1, 0.8f});
    auto& outer = canvas.gameObject().AddComponent<CanvasGroup>();
    auto& inner = panel.gameObject().AddComponent<CanvasGroup>();
    outer.alpha(0.5f);
    inner.alpha(0.5f);
    outer.interactable(false);
    // The image's own alpha is multiplied by both groups: 0.8 * 0.5 * 0.5 = 0.2.
    EXPECT_FLOAT_EQ(image.drawColor().a, 0.2f);
    EXPECT_FALSE(CanvasGroup::Resolve(icon.gameObject()).interactable);
    // Resolution now stops at the inner group, which drops the outer alpha and its interactable =
    // false together.
    inner.ignoreParentGroups(true);
    EXPECT_FLOAT_EQ(image.drawColor().a, 0.4f);
    EXPECT_TRUE(CanvasGroup::Resolve(icon.gameObject()).interactable);
    // A disabled group loses its alpha and its ignoreParentGroups flag alike, so the outer group
    // counts again. The result is 0.4 as before, but by way of the other group.
    inner.enabled(false);
    EXPECT_FLOAT_EQ(image.drawColor().a, 0.4f);  // only the outer group now
    // The alpha was 0.5, so a result of 1 shows that NaN is replaced by fully opaque and does not
    // keep the previous value.
    inner.alpha(kNaN);
    EXPECT_EQ(inner.alpha(), 1.0f);
    outer.alpha(3);
    EXPECT_EQ(outer.alpha(), 1.0f);
}

TEST_F(WidgetTest, NumberLabelsDoNotAllocate) {
    GameObject& g = CreateObject("Ammo");
    auto& label = g.AddComponent<Text>();
    // This first call stays outside the counted part, so any storage the label sets up on first
    // use is not measured.
    label.SetNumber(120);
    EXPECT_EQ(label.text(), "120");
    std::uint64_t version = label.version();

    std::uint64_t before = AllocationCount();
    for (int i = 0; i < 1000; ++i) label.SetNumber(120);
    EXPECT_EQ(AllocationCount() - before, 0u) << "unchanged value";
    // The version tells whether the shown text changed, so repeating a number must leave it alone.
    EXPECT_EQ(label.version(), version);

    before = AllocationCount();
    // The products stay near 500 million at most, inside the range of int, and cover both signs
    // and many lengths.
    for (int i = -500; i < 500; ++i) label.SetNumber(i * 1000003);
    for (int i = 0; i < 500; ++i) label.SetNumber(float(i) * 0.37f);
    // Nineteen digits and a sign, followed by a float with a negative exponent, test the longest
    // texts without an allocation.
    label.SetNumber(std::int64_t(-9223372036854775807LL));
    label.SetNumber(-1.234567e-30f);
    EXPECT_EQ(AllocationCount() - before, 0u) << "changing values";
    EXPECT_GT(label.version(), version);

    const std::pair<float, const char*> floats[] = {
        {3.0f, "3"}, {0.5f, "0.5"}, {-2.25f, "-2.25"}, {1.0f / 3.0f, "0.3333333"}};
    for (auto [value, shown] : floats) {
        label.SetNumber(value);
        EXPECT_EQ(label.text(), shown);
    }
    label.SetNumber(-5);
    EXPECT_EQ(label.text(), "-5");
    label.SetText("Ready");
    // Skipping an unchanged number must depend on what the label shows, not just on the last
    // number it was given.
    label.SetNumber(-5);  // the label was changed in between: shown again
    EXPECT_EQ(label.text(), "-5");
}

TEST_F(WidgetTest, SliderValueIsClampedRoundedAndNotifiedOnChange) {
    Canvas& canvas = MakeCanvas();
    auto& slider = MakeRect(canvas, "Volume", {0, 0}, {200, 20}).gameObject().AddComponent<Slider>();
    int notified = 0;
    float last = -1;
    slider.onValueChanged().AddListener([&](float v) {
        ++notified;
        last = v;
    });
    // The range is set before the value, because a value is clamped to the range in force when it
    // is assigned.
    slider.minValue(0);
    slider.maxValue(10);
    slider.value(4.5f);
    EXPECT_EQ(slider.value(), 4.5f);
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.45f);
    slider.value(4.5f);
    EXPECT_EQ(notified, 1);  // unchanged: no event
    slider.value(25);
    EXPECT_EQ(last, 10.0f);
    // NaN is ignored: the value stays at 10 and no event is sent.
    slider.value(kNaN);
    EXPECT_EQ(slider.value(), 10.0f);
    slider.wholeNumbers(true);
    slider.value(3.4f);
    EXPECT_EQ(slider.value(), 3.0f);
    // 0.66 of the range 0 to 10 is 6.6, which whole numbers round to 7.
    slider.normalizedValue(0.66f);
    EXPECT_EQ(slider.value(), 7.0f);
    slider.SetValueWithoutNotify(1);
    EXPECT_EQ(slider.value(), 1.0f);
    // The four events come from 4.5, 10, 3 and 7; the repeat, the NaN and the silent set add none.
    EXPECT_EQ(notified, 4);
}

TEST_F(WidgetTest, SliderAndScrollbarMoveTheirHandles) {
    Canvas& canvas = MakeCanvas();
    RectTransform& area = MakeRect(canvas, "Area", {0, 0}, {200, 20});
    // With a zero sizeDelta the fill's width comes from its anchors alone, so the slider can
    // resize it by moving anchorMax.x.
    RectTransform& fill = MakeRect(area, "Fill", {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {0, 0});
    RectTransform& handle = MakeRect(area, "Handle", {0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {10, 0});
    auto& slider = area.gameObject().AddComponent<Slider>();
    slider.fillRect(&fill);
    slider.handleRect(&handle);
    slider.value(0.25f);
    ui->Layout();
    EXPECT_EQ(fill.anchorMax().x, 0.25f);
    EXPECT_NEAR(fill.GetScreenRect().width, 50, 1e-3f);
    // The area is 200 wide and centred at 640, so it starts at 540, and a quarter of it is 50.
    EXPECT_NEAR(handle.GetScreenRect().center().x, 540 + 50, 1e-3f);

    RectTransform& track = MakeRect(canvas, "Track", {0, -100}, {20, 200});
    RectTransform& thumb = MakeRect(track, "Thumb", {0, 0}, {1, 0}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto& bar = track.gameObject().AddComponent<Scrollbar>();
    bar.direction(ScrollbarDirection::BottomToTop);
    bar.handleRect(&thumb);
    bar.size(0.25f);
    bar.value(1.4f);
    EXPECT_EQ(bar.value(), 1.0f);
    ui->Layout();
    // The track's centre is at y = 260 and its bottom at 160. The thumb takes a quarter of 200,
    // leaving 150 to travel, and at value 1 it has moved all of that, to 310.
    EXPECT_NEAR(thumb.GetScreenRect().y, 260 - 100 + 150, 1e-3f);
    EXPECT_NEAR(thumb.GetScreenRect().height, 50, 1e-3f);
}

}  // namespace
}  // namespace uitest
