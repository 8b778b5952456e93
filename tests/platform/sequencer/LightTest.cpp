// The render module's Light, which the light track drives: its clamps and the sun lookup.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Transform.h"
#include "platform/render/Light.h"
#include "tests/platform/sequencer/SequencerTestSupport.h"

namespace seqtest {
namespace {

using LightTest = SequencerTest;

// Setters correct bad values instead of refusing them, so the getter shows the clamped result.
TEST_F(LightTest, ValuesOutsideTheirRangeAreClamped) {
    auto& light = CreateObject("Lamp").AddComponent<Light>();
    EXPECT_EQ(light.type(), LightType::Point);
    light.intensity(-2.0f);
    EXPECT_EQ(light.intensity(), 0.0f);
    // NaN compares false with both bounds, so an ordinary comparison would let it through; it has
    // to end up as 0.
    light.range(NAN);
    EXPECT_EQ(light.range(), 0.0f);
    light.spotAngle(500.0f);
    // The spot angle is held between 1 and 179 degrees.
    EXPECT_EQ(light.spotAngle(), 179.0f);
    light.spotAngle(0.0f);
    EXPECT_EQ(light.spotAngle(), 1.0f);
}

TEST_F(LightTest, FirstDirectionalIsTheFirstShiningSun) {
    EXPECT_EQ(Light::FirstDirectional(), nullptr);
    // Neither of the first two lights may be found: this one keeps the default point type, and the
    // next is directional but disabled.
    auto& lamp = CreateObject("Lamp").AddComponent<Light>();
    auto& off = CreateObject("Off").AddComponent<Light>();
    off.type(LightType::Directional);
    off.enabled(false);
    GameObject& sunObject = CreateObject("Sun");
    sunObject.transform().rotation(math::Euler(90, 0, 0));
    auto& sun = sunObject.AddComponent<Light>();
    sun.type(LightType::Directional);
    EXPECT_EQ(Light::FirstDirectional(), &sun);
    EXPECT_NEAR(sun.direction().y, -1.0f, 1e-5);  // pitched 90 degrees down
    // Deactivating the object hides its light from the lookup although the component itself stays
    // enabled.
    sunObject.SetActive(false);
    EXPECT_EQ(Light::FirstDirectional(), nullptr);
    (void)lamp;
}

}  // namespace
}  // namespace seqtest
