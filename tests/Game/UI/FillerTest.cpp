// Fill widgets: bars glide towards their target fraction and track a unit's Health as it is hurt.
#include <cmath>

#include "Game/Combat/Health.h"
#include "Game/UI/ImageFiller.h"
#include "Game/UI/SliderFiller.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "tests/Game/UI/GameUiFixture.h"

namespace gameui_test {
namespace {

using Game::Combat::Health;
using Game::UI::ImageFiller;
using Game::UI::SliderFiller;

// Checks the bars frame by frame: a test sets a target with Fill, advances the engine with Step
// and compares the fill amount or slider value. The expected numbers depend on both the fill speed
// and the frame time. MakeImageBar has to run before `image` is read, since it sets that pointer.
// In the health test a listener carries each change of health to both bars.
class FillerTest : public GameUiTest {
protected:
    FillerTest() : canvas(MakeCanvas()) {}

    ImageFiller& MakeImageBar() {
        RectTransform& bar = MakeRect(canvas.transform(), "Bar", {0, 0}, {200, 20});
        image = &bar.gameObject().AddComponent<Image>();
        image->fillMethod(FillMethod::Horizontal);
        image->fillAmount(0.0f);
        return bar.gameObject().AddComponent<ImageFiller>();
    }

    Health& MakeUnit(float maximum) {
        GameObject& g = CreateObject("Unit");
        // The object stays inactive until the maximum is set, so Health is first enabled with it
        // in place.
        g.SetActive(false);
        Health& h = g.AddComponent<Health>();
        h.m_maxHealth = maximum;
        g.SetActive(true);
        return h;
    }

    Canvas& canvas;
    Image* image = nullptr;
};

TEST_F(FillerTest, ABarClosesItsGapByTheSpeedTimesTheFrameTime) {
    ImageFiller& filler = MakeImageBar();
    // Raises the cap on frame time so that the 0.5 s frames below are not cut short.
    Time::maximumDeltaTime(1.0f);
    frameTime(0.5);
    filler.Fill(1.0f);
    // Each frame closes half of what is left: 0 + 0.5, then 0.5 + 0.25, then 0.75 + 0.125.
    const float expected[] = {0.5f, 0.75f, 0.875f};
    for (float e : expected) {
        Step();
        EXPECT_FLOAT_EQ(image->fillAmount(), e);
    }
    EXPECT_TRUE(filler.filling());  // the base step never reports completion
    filler.m_fillSpeed = 10.0f;     // a step past the gap lands on the target, never beyond it
    Step();
    EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f);
}

TEST_F(FillerTest, TargetsAreClampedAndNaNIsIgnored) {
    ImageFiller& filler = MakeImageBar();
    // The order matters: the NaN case expects the 0.25 set by the case before it.
    const struct {
        float in, target;
    } cases[] = {{1.7f, 1.0f}, {-0.2f, 0.0f}, {0.25f, 0.25f}, {std::nanf(""), 0.25f}, {INFINITY, 1.0f}};
    for (const auto& c : cases) {
        filler.Fill(c.in);
        EXPECT_FLOAT_EQ(filler.targetFill(), c.target) << c.in;
    }
    // The target is 1 and the bar still empty, so there is a gap for the NaN speed to act on.
    filler.m_fillSpeed = std::nanf("");
    Step();
    EXPECT_FALSE(std::isnan(image->fillAmount()));
}

TEST_F(FillerTest, BarsTrackAHealthAsItTakesDamage) {
    ImageFiller& imageBar = MakeImageBar();
    RectTransform& sliderRect = MakeRect(canvas.transform(), "Slider", {0, 100}, {200, 20});
    auto& slider = sliderRect.gameObject().AddComponent<Slider>();
    slider.minValue(0);
    slider.maxValue(200);
    auto& sliderBar = sliderRect.gameObject().AddComponent<SliderFiller>();
    imageBar.m_fillSpeed = 50.0f;  // with 0.02 s frames: one frame closes the whole gap
    sliderBar.m_fillSpeed = 50.0f;

    Health& health = MakeUnit(80.0f);
    auto fill = [&](float) {
        imageBar.Fill(health.currentHealthInPercentage());
        sliderBar.Fill(health.currentHealthInPercentage());
    };
    health.onHealthChanged.AddListener(fill);
    // Called by hand for the starting value, before any damage; the listener ignores its argument
    // and reads the fraction from the unit.
    fill(0);
    Step();
    EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f);
    EXPECT_FLOAT_EQ(slider.value(), 200.0f);

    const struct {
        // Damage adds up over the 80 points: 60/80 = 0.75, 20/80 = 0.25, then 100 against the last
        // 20 gives 0.
        float damage, fraction;
    } hits[] = {{20, 0.75f}, {40, 0.25f}, {100, 0.0f}};  // overkill reads as an empty bar
    for (const auto& hit : hits) {
        health.Damage(hit.damage);
        Step();
        EXPECT_FLOAT_EQ(image->fillAmount(), hit.fraction);
        EXPECT_FLOAT_EQ(slider.normalizedValue(), hit.fraction);
    }
}

}  // namespace
}  // namespace gameui_test
