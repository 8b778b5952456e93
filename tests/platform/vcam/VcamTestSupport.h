/*
 * Puts a virtual-camera scene together and lets tests judge it by what the main camera ends up
 * doing. The constructor installs the input and camera systems in the engine of the base fixture,
 * then creates the tagged camera that the rigs drive. A test adds rigs and paths with the helpers,
 * advances frames with Step and compares the resulting transforms. Settings changed between steps
 * show up on the main camera only after the next Step.
 */
#pragma once
// An engine with the virtual-camera system and a scripted input source, a main camera, and helpers that
// place virtual cameras and paths.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/render/Camera.h"
#include "platform/vcam/Vcam.h"
#include "tests/support/TestEngine.h"

namespace platform::testing {

class VcamTest : public EngineTest {
protected:
    VcamTest() : inputSystem(InputSystem::Install(engine())), vcams(VcamSystem::Install(engine())) {
        inputSystem.SetSource(&input);
        GameObject& g = CreateObject("Main Camera");
        g.tag("MainCamera");
        mainCamera = &g.AddComponent<Camera>();
    }

    VirtualCamera& MakeVcam(std::string name, int priority, const Vector3& position = Vector3(0)) {
        GameObject& g = CreateObject(std::move(name));
        g.transform().position(position);
        auto& v = g.AddComponent<VirtualCamera>();
        v.priority(priority);
        return v;
    }
    // With no points the path stays without waypoints, a case the dolly tests rely on.
    DollyPath& MakePath(std::vector<Vector3> points, bool looped = false) {
        GameObject& g = CreateObject("Track");
        auto& p = g.AddComponent<DollyPath>();
        for (const Vector3& v : points) p.waypoints.push_back({v, 0.0f});
        p.looped = looped;
        return p;
    }

    ScriptedInputSource input;
    InputSystem& inputSystem;
    VcamSystem& vcams;
    Camera* mainCamera = nullptr;
};

// The tolerance applies to each axis separately, not to the distance between the points.
inline void ExpectNear(const Vector3& got, const Vector3& want, float tolerance = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
    EXPECT_NEAR(got.z, want.z, tolerance);
}

}  // namespace platform::testing
