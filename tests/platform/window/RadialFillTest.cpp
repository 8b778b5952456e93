// Radial fills: the fan covers the part of the rectangle the fill method, origin, direction and amount
// say, measured by the fan's area and by which points fall inside it.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/window/internal/RadialFill.h"

namespace {

using namespace platform;
using gl::MakeRadialFan;
using gl::RadialFan;

float Area(const RadialFan& fan) {
    float a = 0;
    for (int i = 1; i + 1 < fan.count; ++i) {
        const Vector2 u = fan.points[i] - fan.points[0], v = fan.points[i + 1] - fan.points[0];
        a += 0.5f * std::fabs(u.x * v.y - u.y * v.x);
    }
    return a;
}

bool Inside(const RadialFan& fan, Vector2 p) {
    for (int i = 1; i + 1 < fan.count; ++i) {
        const Vector2 a = fan.points[0], b = fan.points[i], c = fan.points[i + 1];
        auto cross = [](Vector2 o, Vector2 x, Vector2 y) {
            return (x.x - o.x) * (y.y - o.y) - (x.y - o.y) * (y.x - o.x);
        };
        const float d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
        if (!((d1 < 0 || d2 < 0 || d3 < 0) && (d1 > 0 || d2 > 0 || d3 > 0))) return true;
    }
    return false;
}

TEST(RadialFillTest, FullAndEmptyFillsCoverAllOrNothing) {
    for (FillMethod m : {FillMethod::Radial90, FillMethod::Radial180, FillMethod::Radial360})
        for (int origin = 0; origin < 4; ++origin)
            for (bool cw : {true, false}) {
                EXPECT_NEAR(Area(MakeRadialFan(m, origin, cw, 1.0f)), 1.0f, 1e-4f) << int(m) << origin << cw;
                EXPECT_LT(MakeRadialFan(m, origin, cw, 0.0f).count, 3);
                EXPECT_LT(MakeRadialFan(m, origin, cw, std::nanf("")).count, 3);
            }
}

TEST(RadialFillTest, PartialFillsStartAtTheOriginAndTurnTheRightWay) {
    struct Case {
        FillMethod method;
        int origin;
        bool clockwise;
        float amount, area;
        Vector2 in, out;
    };
    const Case cases[] = {
        // Half of a 360 from the top, clockwise: the right half.
        {FillMethod::Radial360, 2, true, 0.5f, 0.5f, {0.9f, 0.5f}, {0.1f, 0.5f}},
        {FillMethod::Radial360, 2, false, 0.5f, 0.5f, {0.1f, 0.5f}, {0.9f, 0.5f}},
        // A quarter from the bottom, clockwise: the bottom-left quarter.
        {FillMethod::Radial360, 0, true, 0.25f, 0.25f, {0.2f, 0.2f}, {0.8f, 0.2f}},
        // Half of a 180 on the bottom edge, clockwise from the left: the left half.
        {FillMethod::Radial180, 0, true, 0.5f, 0.5f, {0.2f, 0.5f}, {0.8f, 0.5f}},
        {FillMethod::Radial180, 0, false, 0.5f, 0.5f, {0.8f, 0.5f}, {0.2f, 0.5f}},
        // Half of a 90 from the bottom-left corner, clockwise from the top: the triangle above the diagonal.
        {FillMethod::Radial90, 0, true, 0.5f, 0.5f, {0.2f, 0.8f}, {0.8f, 0.2f}},
        {FillMethod::Radial90, 2, false, 0.5f, 0.5f, {0.2f, 0.8f}, {0.8f, 0.2f}},
        {FillMethod::Radial90, 3, true, 0.5f, 0.5f, {0.2f, 0.2f}, {0.8f, 0.8f}},
    };
    for (const Case& c : cases) {
        const RadialFan fan = MakeRadialFan(c.method, c.origin, c.clockwise, c.amount);
        SCOPED_TRACE(::testing::Message()
                     << int(c.method) << " origin " << c.origin << " cw " << c.clockwise);
        EXPECT_NEAR(Area(fan), c.area, 1e-3f);
        EXPECT_TRUE(Inside(fan, c.in));
        EXPECT_FALSE(Inside(fan, c.out));
    }
}

}  // namespace
