#pragma once
// Fixture of the lock-on, drone camera and presentation suites: the combat fixture (physics, every game
// type registered, pools and templates) plus scripted input, the render and animation systems and a
// main camera, and builders for lockers and targets.
#include <string>

#include "Game/Combat/CombatTarget.h"
#include "Game/Custom/MissileTargetLocker.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/vcam/VcamSystem.h"
#include "tests/Game/Combat/CombatFixture.h"

namespace dronecam_test {

constexpr int kTargetLayer = 9;
constexpr int kWallLayer = 10;

// Opens the locker's authored settings to the tests.
class TestLocker : public Game::Custom::MissileTargetLocker {
public:
    using MissileTargetLocker::_targetDetectionLength;
    using MissileTargetLocker::_targetDetectionRadius;
    using MissileTargetLocker::_targetLayerMask;
    using MissileTargetLocker::defaultTargetPositionReference;
    using MissileTargetLocker::SearchForTargets;
    using MissileTargetLocker::targetPositionReference;
};

class DroneCamTest : public combat_test::CombatTest {
protected:
    DroneCamTest()
        : inputSystem(platform::InputSystem::Install(engine())),
          render(platform::RenderSystem::Install(engine())),
          animation(platform::AnimationSystem::Install(engine())),
          vcams(platform::VcamSystem::Install(engine())) {
        inputSystem.SetSource(&input);
        // Pools copy templates through the registry, lockers included.
        platform::TypeRegistry::Global().Register<TestLocker, Game::Custom::MissileTargetLocker>(
            "dronecam_test.TestLocker");
    }

    platform::Camera& MakeMainCamera(const platform::Vector3& position = platform::Vector3(0),
                                     const platform::Quaternion& rotation = platform::math::Identity()) {
        platform::GameObject& g = CreateObject("Main Camera");
        g.tag("MainCamera");
        g.transform().SetPositionAndRotation(position, rotation);
        return g.AddComponent<platform::Camera>();
    }

    // A locker on `host` (line of sight off) with its aim and rest transforms as children of `host`.
    TestLocker& CreateLocker(platform::GameObject& host, float length, float radius) {
        const bool wasActive = host.activeSelf();
        host.SetActive(false);
        platform::GameObject& aim = CreateObject("aim", &host.transform());
        platform::GameObject& rest = CreateObject("rest", &host.transform());
        rest.transform().localPosition(platform::Vector3(0, 0, 1));
        auto& locker = host.AddComponent<TestLocker>();
        locker.targetPositionReference = platform::Ref<platform::Transform>(&aim.transform());
        locker.defaultTargetPositionReference = platform::Ref<platform::Transform>(&rest.transform());
        locker._targetDetectionLength = length;
        locker._targetDetectionRadius = radius;
        locker._targetLayerMask.value = 1 << kTargetLayer;
        locker.rayCast.enabled = false;
        host.SetActive(wasActive);
        return locker;
    }

    // An attackable target: a sphere of radius 0.5 on the target layer, aim point at its origin.
    Game::Combat::CombatTarget& CreateTarget(const platform::Vector3& position, bool trigger = true,
                                             std::string name = "target") {
        platform::GameObject& g = CreateObject(std::move(name));
        g.layer(kTargetLayer);
        g.transform().position(position);
        auto& sphere = g.AddComponent<platform::SphereCollider>();
        sphere.radius(0.5f);
        sphere.isTrigger(trigger);
        return g.AddComponent<Game::Combat::CombatTarget>();
    }

    platform::ScriptedInputSource input;
    platform::InputSystem& inputSystem;
    platform::RenderSystem& render;
    platform::AnimationSystem& animation;
    platform::VcamSystem& vcams;
};

inline void ExpectNear(const platform::Vector3& got, const platform::Vector3& want, float tolerance = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
    EXPECT_NEAR(got.z, want.z, tolerance);
}

}  // namespace dronecam_test
