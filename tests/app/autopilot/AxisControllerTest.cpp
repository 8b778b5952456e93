// The drag-axis controller against a model of the drone camera's controls: the smoothing closes a
// fraction `alpha` of the gap to the axis each frame and the view turns `aim` degrees per unit of the
// smoothed value, one frame after the drag. Whatever the authored controls, the view settles on the
// goal without oscillating, and a view stuck at the end of its range leaves the controller sane.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/autopilot/AxisController.h"

namespace {

struct Controls {
    float aim;    // degrees per unit of the smoothed axis
    float alpha;  // fraction of the gap the smoothing closes per frame
    float drift;  // degrees per frame the shot turns by itself
};

class View {
public:
    View(Controls controls, float lo, float hi) : c_(controls), lo_(lo), hi_(hi) {}
    // One frame: the autopilot looks, drags; the controller smooths; the view turns.
    void Frame(app::AxisController& controller, float goal) {
        const float rate = angle_ - lastAngle_;
        lastAngle_ = angle_;
        const float axis = controller.Command(goal - angle_, rate);
        maxAxis_ = std::max(maxAxis_, std::fabs(axis));
        smoothed_ += c_.alpha * (axis - smoothed_);
        angle_ = std::clamp(angle_ + c_.aim * smoothed_ + c_.drift, lo_, hi_);
    }
    float angle() const { return angle_; }
    float maxAxis() const { return maxAxis_; }

private:
    Controls c_;
    float lo_, hi_;
    float angle_ = 0.0f;
    float lastAngle_ = 0.0f;
    float smoothed_ = 0.0f;
    float maxAxis_ = 0.0f;
};

class AxisControllerSettles : public ::testing::TestWithParam<Controls> {};

TEST_P(AxisControllerSettles, OnTheGoalWithoutOscillating) {
    app::AxisController controller;
    View view(GetParam(), -1000.0f, 1000.0f);
    const float goals[] = {40.0f, -25.0f, 90.0f};
    for (float goal : goals) {
        int frames = 0;
        for (; frames < 600 && std::fabs(view.angle() - goal) > 0.3f; ++frames) view.Frame(controller, goal);
        EXPECT_LT(frames, 600) << "goal " << goal << " not reached, at " << view.angle();
        // Stays there: no overshoot cycles once on the goal.
        for (int i = 0; i < 120; ++i) {
            view.Frame(controller, goal);
            ASSERT_LT(std::fabs(view.angle() - goal), 1.0f) << "goal " << goal << " frame " << i;
        }
    }
    EXPECT_LE(view.maxAxis(), app::AxisController::kMaxAxis);
}

INSTANTIATE_TEST_SUITE_P(Controls, AxisControllerSettles,
                         ::testing::Values(Controls{0.5f, 50.0f / 60.0f, 0.0f},   // the usual controls
                                           Controls{0.25f, 50.0f / 60.0f, 0.0f},  // slow aim
                                           Controls{1.0f, 5.0f / 60.0f, 0.0f},    // heavy smoothing
                                           Controls{0.5f, 1.0f, 0.0f},            // no smoothing
                                           Controls{2.0f, 0.3f, 0.0f},            // fast and smooth
                                           Controls{0.5f, 50.0f / 60.0f, 0.2f},   // a rig that drifts
                                           Controls{0.1f, 0.5f, -0.05f}));

TEST(AxisControllerTest, AViewAtTheEndOfItsRangeKeepsTheControllerSane) {
    app::AxisController controller;
    View view({0.5f, 50.0f / 60.0f, 0.0f}, -30.0f, 30.0f);
    for (int i = 0; i < 600; ++i) view.Frame(controller, 80.0f);  // beyond the range: pushes for long
    EXPECT_FLOAT_EQ(view.angle(), 30.0f);
    EXPECT_TRUE(std::isfinite(controller.response()));
    EXPECT_GT(controller.response(), 0.0f);
    int frames = 0;
    for (; frames < 300 && std::fabs(view.angle() - 10.0f) > 0.3f; ++frames) view.Frame(controller, 10.0f);
    EXPECT_LT(frames, 300);
}

TEST(AxisControllerTest, NonFiniteInputGivesAFiniteDrag) {
    app::AxisController controller;
    EXPECT_TRUE(std::isfinite(controller.Command(NAN, 0.0f)));
    EXPECT_TRUE(std::isfinite(controller.Command(10.0f, INFINITY)));
    EXPECT_TRUE(std::isfinite(controller.Command(10.0f, 0.5f)));
}

}  // namespace
