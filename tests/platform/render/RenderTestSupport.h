/*
 * Provides the fixture for render tests: its constructor installs the render system on the test
 * engine, and the helpers add cameras and cubes as ordinary game objects. Tests then step the
 * engine and read the recorded passes and draws through `drawn()`.
 */
#pragma once
// An engine with the render system installed (null backend) and helpers to place cameras and cubes.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/GameObject.h"
#include "platform/render/Render.h"
#include "tests/support/TestEngine.h"

namespace platform::testing {

class RenderTest : public EngineTest {
protected:
    RenderTest() : render(RenderSystem::Install(engine())) {}

    NullRenderBackend& drawn() { return render.nullBackend(); }

    // A camera at `position` looking along `forward` (world +Z by default).
    Camera& MakeCamera(const Vector3& position = Vector3(0), const Vector3& forward = Vector3(0, 0, 1),
                       std::string name = "Camera") {
        GameObject& g = CreateObject(std::move(name));
        g.transform().position(position);
        g.transform().rotation(math::LookRotation(forward));
        return g.AddComponent<Camera>();
    }

    MeshRenderer& MakeCube(const Vector3& position, int layer = 0, std::string name = "Cube") {
        GameObject& g = CreateObject(std::move(name));
        g.layer(layer);
        g.transform().position(position);
        auto& r = g.AddComponent<MeshRenderer>();
        // All cubes share the one primitive mesh, so tests can compare mesh pointers.
        r.mesh(&Mesh::GetPrimitive(PrimitiveType::Cube));
        return r;
    }

    RenderSystem& render;
};

// Checks each axis by itself against an absolute tolerance, so a failure shows which component is
// off.
inline void ExpectNear(const Vector3& got, const Vector3& want, float tolerance = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
    EXPECT_NEAR(got.z, want.z, tolerance);
}

// False as soon as one component is NaN or infinite.
inline bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace platform::testing
