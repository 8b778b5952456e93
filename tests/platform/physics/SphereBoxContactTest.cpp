// Small spheres against long boxes: the shapes of shells, walls and floors. The contact has to be found
// wherever along the box the sphere touches it, or a continuous sweep keeps stopping a shell at a wall
// that never reports it.
#include "platform/core/Math.h"
#include "tests/platform/physics/PhysicsTestSupport.h"

namespace platform::testing {
namespace {

class SphereBoxContactTest : public PhysicsTest {};

struct WallCase {
    Vector3 wallSize;
    Vector3 sphere;  // a shell of radius 0.1 that overlaps the face at z = 9.5 of a wall centred at (0, 2, 10)
};

// The general convex test missed the first of these (a long wall, the sphere right over its centre line).
constexpr WallCase kWalls[] = {
    {{200, 4, 1}, {0, 1.5f, 9.45f}},
    {{200, 4, 1}, {0, 1.5f, 9.41f}},
    {{200, 4, 1}, {7.3f, 0.2f, 9.45f}},
    {{200, 200, 1}, {0, 1.5f, 9.45f}},
    {{4, 4, 1}, {0, 1.5f, 9.45f}},
};

TEST_F(SphereBoxContactTest, ASphereOverlappingALongWallTouchesIt) {
    for (const WallCase& c : kWalls) {
        SCOPED_TRACE(::testing::Message() << "wall " << c.wallSize.x << "x" << c.wallSize.y << "x" << c.wallSize.z
                                          << ", sphere at " << c.sphere.x << "," << c.sphere.y << "," << c.sphere.z);
        auto& wall = Box("wall", {0, 2, 10}, c.wallSize);
        auto& shell = Sphere("shell", c.sphere, 0.1f);
        Body(shell);
        auto& log = Recorder(shell);
        Step();
        ASSERT_EQ(log.Count("CollisionEnter"), 1);
        ASSERT_FALSE(log.points.empty());
        ASSERT_FALSE(log.points[0].empty());
        ExpectNear(log.points[0][0].normal, {0, 0, -1}, 1e-3f);
        EXPECT_LT(log.points[0][0].separation, 0.0f);
        DestroyImmediate(wall.gameObject());
        DestroyImmediate(shell.gameObject());
    }
}

// A continuous shell whose velocity is set again every step (as a projectile does): the sweep stops it at
// the wall, and the wall must then be reported, once, instead of the shell being stopped there forever.
TEST_F(SphereBoxContactTest, AContinuousShellStoppedAtALongWallEntersItOnce) {
    for (const WallCase& c : kWalls) {
        SCOPED_TRACE(::testing::Message() << "wall " << c.wallSize.x << "x" << c.wallSize.y << "x" << c.wallSize.z
                                          << ", lane x=" << c.sphere.x << " y=" << c.sphere.y);
        auto& wall = Box("wall", {0, 2, 10}, c.wallSize);
        auto& shell = Sphere("shell", {c.sphere.x, c.sphere.y, 0.7f}, 0.1f);
        auto& rb = Body(shell);
        rb.mass(0.1f);
        rb.collisionDetectionMode(CollisionDetectionMode::Continuous);
        auto& log = Recorder(shell);
        int enteredAt = -1;
        for (int step = 0; step < 16 && enteredAt < 0; ++step) {
            rb.velocity({0, 0, 40});  // 0.8 per step: far more than the shell's radius
            Step();
            EXPECT_LT(shell.transform().position().z, 9.5f) << "the shell passed into the wall";
            if (log.Count("CollisionEnter") > 0) enteredAt = step;
        }
        // 0.8 per step from 0.7 reaches the wall's face in the eleventh step; the contact follows at once
        // or in the step after.
        ASSERT_GE(enteredAt, 0) << "no enter while the shell stays stopped at z=" << shell.transform().position().z;
        EXPECT_LE(enteredAt, 11);
        EXPECT_EQ(log.Count("CollisionEnter"), 1);
        EXPECT_EQ(log.events[0], "CollisionEnter:wall");
        DestroyImmediate(wall.gameObject());
        DestroyImmediate(shell.gameObject());
    }
}

}  // namespace
}  // namespace platform::testing
