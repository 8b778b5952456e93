/*
 * Runs the movement components on a test engine and compares the resulting positions and angles
 * with values worked out by hand. Each test sets a component's fields directly and then advances
 * time: Step runs physics steps, 50 to the second, and StepFrame runs one frame of a given length.
 * Results are compared within small tolerances because the motion adds up over many steps.
 */
#include <gtest/gtest.h>

#include "Game/Movement/Move.h"
#include "Game/Movement/RotateAroundBehaviour.h"
#include "Game/Movement/RotateBehaviour.h"
#include "tests/Game/Custom/DroneCamFixture.h"

namespace {

using dronecam_test::ExpectNear;
using Game::Axis;
using platform::Vector3;

class MovementTest : public dronecam_test::DroneCamTest {};

TEST_F(MovementTest, MoveTravelsAlongItsOwnAxis) {
    const struct {
        Axis axis;
        Vector3 localDirection;
    } cases[] = {{Axis::Z_Negative, {0, 0, -1}}, {Axis::X, {1, 0, 0}}, {Axis::Y_Negative, {0, -1, 0}}};
    for (const auto& c : cases) {
        platform::GameObject& g = CreateObject("mover");
        // The tilt makes the local axes differ from the world axes, so movement along a world axis
        // would miss the expected point.
        g.transform().rotation(platform::math::Euler(0, 90, 30));
        auto& move = g.AddComponent<Game::Movement::Move>();
        move.m_speed = Game::MultiOptionFloat(2.0f);
        move.m_axis = c.axis;
        // The object starts at the origin, so one second at speed 2 puts it two units along its
        // own axis.
        const Vector3 expected = g.transform().TransformDirection(c.localDirection) * 2.0f;
        Step(50);  // one second
        ExpectNear(g.transform().position(), expected, 1e-3f);
        platform::DestroyImmediate(g);
    }
}

TEST_F(MovementTest, RotateAroundOrbitsThePivotAboutAWorldAxis) {
    platform::GameObject& pivot = CreateObject("pivot");
    pivot.transform().position(Vector3(5, 0, 0));
    platform::GameObject& g = CreateObject("moon");
    g.transform().position(Vector3(10, 0, 0));
    auto& orbit = g.AddComponent<Game::Movement::RotateAroundBehaviour>();
    orbit.around = platform::Ref<platform::Transform>(&pivot.transform());
    orbit.rotateAxis = Axis::Y;
    // 90 degrees per second for one second is a quarter turn. The offset from the pivot goes from
    // (5, 0, 0) to (0, 0, -5), which gives (5, 0, -5) in the world, and the object turns along, so
    // its forward goes from Z to X.
    orbit.speed = 90.0f;
    Step(50);
    ExpectNear(g.transform().position(), Vector3(5, 0, -5), 1e-2f);
    ExpectNear(g.transform().forward(), Vector3(1, 0, 0), 1e-3f);

    orbit.around = Game::TransformReference();  // no pivot: stays put
    Step(5);
    ExpectNear(g.transform().position(), Vector3(5, 0, -5), 1e-2f);
}

TEST_F(MovementTest, RotateUsesTheChosenFrameTime) {
    platform::GameObject& g = CreateObject("spinner");
    auto& spin = g.AddComponent<Game::Movement::RotateBehaviour>();
    spin.rotateAxis = Axis::Y;
    spin.speed = 100.0f;
    spin.m_deltaTime.m_mode = Game::AnimatorUpdateMode::AnimatePhysics;
    StepFrame(0.1);  // a long frame still turns by one physics step's worth
    // 100 degrees per second times a physics step of 0.02 seconds is 2 degrees.
    EXPECT_NEAR(g.transform().eulerAngles().y, 2.0f, 1e-3f);

    spin.m_deltaTime.m_mode = Game::AnimatorUpdateMode::Normal;
    StepFrame(0.1);
    // The whole frame counts now: 100 times 0.1 adds 10 degrees to the 2 from before.
    EXPECT_NEAR(g.transform().eulerAngles().y, 12.0f, 1e-3f);
}

}  // namespace
