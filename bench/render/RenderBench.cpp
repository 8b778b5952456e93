// One render step of a scene of 1,000 cubes seen by two cameras, a quarter of them with an
// OnWillRenderObject hook and one of them a mirror that renders a third camera from inside the pass:
// time per frame and heap allocations per steady-state frame (expected 0).
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "bench/support/AllocationCounter.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Render.h"

using namespace platform;

namespace {

// Builds a scene on an engine driven by a manual clock and measures it in two ways. BM_RenderFrame
// times whole engine steps, in which the two enabled cameras render and the OnWillRenderObject
// callbacks fire; BM_WorldToScreenPoint times a single camera projection on the same scene without
// stepping it. Hook only counts its calls, while Mirror starts a nested render from inside its
// callback.
class Hook : public Behaviour {
public:
    int calls = 0;
    void OnWillRenderObject() override { ++calls; }
};

class Mirror : public Behaviour {
public:
    Camera* reflection = nullptr;
    RenderTexture* texture = nullptr;
    bool inside = false;
    void OnWillRenderObject() override {
        Camera* cam = Camera::current();
        // The nested Render below can bring this callback up again for the mirror itself; the flag
        // stops that from recursing.
        if (!cam || inside) return;
        inside = true;
        reflection->worldToCameraMatrix(cam->worldToCameraMatrix());
        reflection->projectionMatrix(cam->CalculateObliqueMatrix({0, 0, -1, -20}));
        reflection->targetTexture(texture);
        // Culling is shared state, so it is flipped only around the nested render; left inverted,
        // the rest of the outer pass would be drawn with it.
        GL::invertCulling(true);
        reflection->Render();
        GL::invertCulling(false);
        GetComponent<MeshRenderer>()->sharedMaterial()->SetTexture("_ReflectionTex", texture);
        inside = false;
    }
};

struct World {
    // Declared before the engine, which holds a pointer to it: members are destroyed in reverse
    // order, so the clock outlives the engine.
    ManualClock clock;
    std::unique_ptr<Engine> engine;
    RenderSystem* render = nullptr;

    World() {
        Log::Stderr().minimum(LogLevel::Error);
        engine = std::make_unique<Engine>(&clock);
        render = &RenderSystem::Install(*engine);
        Material& material = engine->CreateAsset<Material>();
        RenderTexture& texture = engine->CreateAsset<RenderTexture>(256, 256);
        // The fixed seed gives every run of a build the same layout, which keeps timings
        // comparable.
        std::mt19937 rng(3);
        std::uniform_real_distribution<float> spread(-60.0f, 60.0f);
        for (int i = 0; i < 1000; ++i) {
            GameObject& g = engine->CreateGameObject("Cube");
            g.transform().position({spread(rng), spread(rng) * 0.2f, spread(rng)});
            auto& r = g.AddComponent<MeshRenderer>();
            // Odd indices get cubes and even ones spheres, so the 250 hooks, on multiples of 4,
            // all sit on spheres.
            r.mesh(&Mesh::GetPrimitive(i % 2 ? PrimitiveType::Cube : PrimitiveType::Sphere));
            r.sharedMaterial(&material);
            if (i % 4 == 0) g.AddComponent<Hook>();
        }
        for (int i = 0; i < 2; ++i) {
            GameObject& g = engine->CreateGameObject("Camera");
            // Camera 0 stands at z = -80 looking along +z, camera 1 at z = 80 looking along -z, so
            // both face the objects spread over z from -60 to 60.
            g.transform().position({0, 5, -80.0f + 160.0f * float(i)});
            g.transform().rotation(math::LookRotation({0, 0, i == 0 ? 1.0f : -1.0f}));
            g.AddComponent<Camera>().depth(float(i));
        }
        GameObject& reflectionObject = engine->CreateGameObject("Reflection");
        Camera& reflection = reflectionObject.AddComponent<Camera>();
        // Disabled so that it renders only through Mirror's explicit call.
        reflection.enabled(false);
        GameObject& mirrorObject = engine->CreateGameObject("Mirror");
        auto& mirrorRenderer = mirrorObject.AddComponent<MeshRenderer>();
        mirrorRenderer.mesh(&Mesh::GetPrimitive(PrimitiveType::Plane));
        // A material of its own, so the texture Mirror sets does not reach the material the other
        // objects share.
        mirrorRenderer.sharedMaterial(&engine->CreateAsset<Material>());
        auto& mirror = mirrorObject.AddComponent<Mirror>();
        mirror.reflection = &reflection;
        mirror.texture = &texture;
    }

    void Frame() {
        clock.Advance(1.0 / 60.0);
        engine->Step();
    }
};

void BM_RenderFrame(benchmark::State& state) {
    World world;
    for (int i = 0; i < 10; ++i) world.Frame();  // warm the buffers
    std::uint64_t allocations = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        bench::AllocationScope scope;
        world.Frame();
        allocations += scope.Count();
        ++frames;
    }
    state.counters["allocs/frame"] = double(allocations) / double(frames);
    // Read once after the loop, not averaged over frames as the allocations are.
    state.counters["draws/frame"] = double(world.render->nullBackend().drawList().size());
    state.counters["passes/frame"] = double(world.render->nullBackend().passes().size());
}
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMicrosecond);

void BM_WorldToScreenPoint(benchmark::State& state) {
    World world;
    Camera* cam = Camera::allCameras()[0];
    Vector3 p(1, 2, 30), sum(0);
    for (auto _ : state) {
        sum += cam->WorldToScreenPoint(p);
        // Moving the point changes the input on each iteration, so the projection cannot be
        // computed once and reused.
        p.x += 1e-3f;
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_WorldToScreenPoint);

}  // namespace

BENCHMARK_MAIN();
