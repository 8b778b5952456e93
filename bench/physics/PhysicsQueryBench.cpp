// Ray and overlap queries against 1,000 colliders: time per query and heap allocations per query
// (operator new and the physics backend's own allocator both counted). Also one fixed step of a world
// with 1,000 static colliders and 100 moving bodies, for the allocations of the simulation itself.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <random>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsDiagnostics.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

using namespace platform;

namespace {

constexpr int kGrid = 10;  // 10 x 10 x 10 colliders
// Colliders sit at 0, 4, ... 36 on each axis.
constexpr float kSpacing = 4.0f;
constexpr int kQueries = 1024;

// Callers take differences of this sum, so only the growth between two readings has a meaning.
std::uint64_t Allocations() { return bench::AllocationCount() + physics::BackendAllocationCount(); }

// A unit cube as a mesh (12 triangles).
void CubeMesh(std::vector<Vector3>& v, std::vector<int>& i) {
    // The bits of c choose the corner: bit 0 is x, bit 1 is y, bit 2 is z, so c = 5 gives (0.5,
    // -0.5, 0.5). Vertices are appended while the indices are replaced, so v must arrive empty for
    // the indices to match.
    for (int c = 0; c < 8; ++c) v.push_back({(c & 1) ? 0.5f : -0.5f, (c & 2) ? 0.5f : -0.5f, (c & 4) ? 0.5f : -0.5f});
    // Two triangles per face, all wound the same way: for a triangle a, b, c the cross product (b
    // - a) x (c - a) points out of the cube. Keep this order when editing.
    i = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4, 2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
}

struct Scene {
    ManualClock clock;
    std::unique_ptr<Engine> engine;
    // Not owned; the engine's objects hold the bodies. Stays empty until AddBodies runs.
    std::vector<Rigidbody*> bodies;
    std::array<Ray, kQueries> rays;
    std::array<Vector3, kQueries> centres;
    std::array<Vector3, kQueries> ends;

    Scene() {
        Log::Stderr().minimum(LogLevel::Error);
        engine = std::make_unique<Engine>(&clock);
        engine->AddSystem<PhysicsSystem>();
        // A fixed seed gives the same world and queries in each run of a build. Colliders and
        // queries draw from one sequence, so one draw more or less shifts everything after it and
        // makes old timings hard to compare.
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        std::vector<Vector3> cubeVertices;
        std::vector<int> cubeIndices;
        CubeMesh(cubeVertices, cubeIndices);
        int n = 0;
        for (int x = 0; x < kGrid; ++x)
            for (int y = 0; y < kGrid; ++y)
                for (int z = 0; z < kGrid; ++z, ++n) {
                    GameObject& g = engine->CreateGameObject("c");
                    g.transform().position(Vector3(float(x), float(y), float(z)) * kSpacing);
                    g.transform().rotation(math::Euler(unit(rng) * 360.0f, unit(rng) * 360.0f, 0.0f));
                    // 250 colliders on each of the layers 0 to 3.
                    g.layer(n % 4);
                    // Of every 20 colliders 1 is a mesh, 5 are spheres, 4 capsules and 10 boxes:
                    // 50, 250, 200 and 500 in all. As 20 is a multiple of 4, shape and layer are
                    // linked: every mesh is on layer 0 and every trigger on layer 3.
                    switch (n % 20) {
                        case 0:
                            g.AddComponent<MeshCollider>().SetMesh(cubeVertices, cubeIndices);
                            break;
                        case 1: case 2: case 3: case 4: case 5:
                            g.AddComponent<SphereCollider>().radius(0.4f + unit(rng));
                            break;
                        case 6: case 7: case 8: case 9: {
                            auto& c = g.AddComponent<CapsuleCollider>();
                            c.radius(0.3f + 0.4f * unit(rng));
                            c.height(1.0f + 2.0f * unit(rng));
                            break;
                        }
                        default: {
                            auto& b = g.AddComponent<BoxCollider>();
                            // Edges of 0.5 to 2.0. Even the largest box reaches only about 1.73
                            // from its centre, less than half the spacing, so rotated boxes stay
                            // within their own cell.
                            b.size(Vector3(0.5f) + Vector3(unit(rng), unit(rng), unit(rng)) * 1.5f);
                            b.isTrigger(n % 20 == 19);
                        }
                    }
                }
        // A running world rebalances its query tree a little every step.
        for (int i = 0; i < 100; ++i) engine->GetSystem<PhysicsSystem>()->OnFixedStep(0.02f);
        const float extent = kSpacing * float(kGrid - 1);
        for (int i = 0; i < kQueries; ++i) {
            const Vector3 p(unit(rng) * extent, unit(rng) * extent, unit(rng) * extent);
            // Shifting each component to -0.5 to 0.5 before normalizing lets rays point in all
            // directions rather than only along positive axes.
            const Vector3 d = math::Normalized(Vector3(unit(rng) - 0.5f, unit(rng) - 0.5f, unit(rng) - 0.5f));
            rays[std::size_t(i)] = Ray(p, d);
            centres[std::size_t(i)] = p;
            // The far end of the capsule query's axis, 6 units or one and a half cells from its
            // start.
            ends[std::size_t(i)] = p + d * 6.0f;
        }
    }

    // 100 small bodies falling through the grid, for the step benchmark.
    void AddBodies() {
        // The benchmark library may call a benchmark function several times while it looks for an
        // iteration count, and the scene outlives those calls. The guard keeps the number of
        // bodies at 100.
        if (!bodies.empty()) return;
        std::mt19937 rng(11);
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        const float extent = kSpacing * float(kGrid - 1);
        for (int i = 0; i < 100; ++i) {
            GameObject& g = engine->CreateGameObject("body");
            // Starts between y = 38 and 42, above the top collider centres at 36.
            g.transform().position({unit(rng) * extent, extent + 2.0f + unit(rng) * 4.0f, unit(rng) * extent});
            g.AddComponent<SphereCollider>().radius(0.3f);
            auto& rb = g.AddComponent<Rigidbody>();
            rb.collisionDetectionMode(i % 2 ? CollisionDetectionMode::Continuous : CollisionDetectionMode::Discrete);
            bodies.push_back(&rb);
        }
    }
};

// Built on first use and shared by all benchmarks here, so what one leaves behind the next ones
// see. BM_FixedStep adds bodies for good and is registered last, which keeps them out of the
// queries in the default order.
Scene& World() {
    static Scene scene;
    return scene;
}

// kAvgIterations divides the totals by the iteration count. Callers compute the allocation
// difference as an argument, before the counter map gets its first entry, so the map's own nodes
// are not counted.
void Report(benchmark::State& state, std::uint64_t allocations, std::int64_t hits) {
    state.counters["allocs/query"] =
        benchmark::Counter(double(allocations), benchmark::Counter::kAvgIterations);
    state.counters["hits/query"] = benchmark::Counter(double(hits), benchmark::Counter::kAvgIterations);
}

void BM_Raycast(benchmark::State& state) {
    Scene& s = World();
    RaycastHit hit;
    std::int64_t hits = 0;
    std::size_t i = 0;
    Physics::Raycast(s.rays[0], hit, 50.0f);  // warm up
    const std::uint64_t before = Allocations();
    for (auto _ : state) {
        hits += Physics::Raycast(s.rays[i++ % kQueries], hit, 50.0f) ? 1 : 0;
        benchmark::DoNotOptimize(hit);
    }
    Report(state, Allocations() - before, hits);
}
BENCHMARK(BM_Raycast);

// Leaves the distance at its default. The grid's diagonal is about 62 (36 * sqrt 3), so the limit
// of 50 in BM_Raycast cuts off little within the grid.
void BM_RaycastUnlimited(benchmark::State& state) {
    Scene& s = World();
    RaycastHit hit;
    std::int64_t hits = 0;
    std::size_t i = 0;
    const std::uint64_t before = Allocations();
    for (auto _ : state) {
        hits += Physics::Raycast(s.rays[i++ % kQueries], hit) ? 1 : 0;
        benchmark::DoNotOptimize(hit);
    }
    Report(state, Allocations() - before, hits);
}
BENCHMARK(BM_RaycastUnlimited);

void BM_RaycastNonAlloc(benchmark::State& state) {
    Scene& s = World();
    std::array<RaycastHit, 32> results;
    std::int64_t hits = 0;
    std::size_t i = 0;
    Physics::RaycastNonAlloc(s.rays[0], results, 50.0f);
    const std::uint64_t before = Allocations();
    for (auto _ : state) hits += Physics::RaycastNonAlloc(s.rays[i++ % kQueries], results, 50.0f);
    Report(state, Allocations() - before, hits);
}
BENCHMARK(BM_RaycastNonAlloc);

// Grid points per search are roughly the sphere's volume over 64: about 2 for radius 3 and 65 for
// radius 10. Well inside the grid the larger search finds more than the 50 slots can hold, so it
// also exercises a full buffer.
void BM_OverlapSphereNonAlloc(benchmark::State& state) {
    Scene& s = World();
    std::array<Collider*, 50> results{};
    const float radius = float(state.range(0));
    std::int64_t hits = 0;
    std::size_t i = 0;
    Physics::OverlapSphereNonAlloc(s.centres[0], radius, results);
    const std::uint64_t before = Allocations();
    for (auto _ : state) hits += Physics::OverlapSphereNonAlloc(s.centres[i++ % kQueries], radius, results);
    Report(state, Allocations() - before, hits);
}
BENCHMARK(BM_OverlapSphereNonAlloc)->Arg(3)->Arg(10);

// The same search for one layer of the grid's four (layers are mixed evenly through the grid, so this
// shows the per-entry mask test more than the pruning of whole subtrees).
void BM_OverlapSphereOneLayer(benchmark::State& state) {
    Scene& s = World();
    std::array<Collider*, 50> results{};
    const float radius = float(state.range(0));
    std::int64_t hits = 0;
    std::size_t i = 0;
    // The mask selects layer 2 alone, about 16 grid points at radius 10, which fit the 50 slots.
    // That layer has spheres, capsules and boxes but no meshes or triggers.
    Physics::OverlapSphereNonAlloc(s.centres[0], radius, results, 1 << 2);
    const std::uint64_t before = Allocations();
    for (auto _ : state) hits += Physics::OverlapSphereNonAlloc(s.centres[i++ % kQueries], radius, results, 1 << 2);
    Report(state, Allocations() - before, hits);
}
BENCHMARK(BM_OverlapSphereOneLayer)->Arg(10);

void BM_OverlapCapsuleNonAlloc(benchmark::State& state) {
    Scene& s = World();
    std::array<Collider*, 50> results{};
    std::int64_t hits = 0;
    std::size_t i = 0;
    Physics::OverlapCapsuleNonAlloc(s.centres[0], s.ends[0], 1.5f, results);
    const std::uint64_t before = Allocations();
    for (auto _ : state) {
        // Taken once per iteration, since both ends of the capsule must come from the same entry.
        const std::size_t k = i++ % kQueries;
        hits += Physics::OverlapCapsuleNonAlloc(s.centres[k], s.ends[k], 1.5f, results);
    }
    Report(state, Allocations() - before, hits);
}
BENCHMARK(BM_OverlapCapsuleNonAlloc);

// A pooled projectile: deactivated and activated again at a new muzzle position, as pools do.
void BM_PoolCycle(benchmark::State& state) {
    Scene& s = World();
    GameObject& shot = s.engine->CreateGameObject("shot");
    shot.AddComponent<SphereCollider>().radius(0.1f);
    auto& rb = shot.AddComponent<Rigidbody>();
    rb.collisionDetectionMode(CollisionDetectionMode::Continuous);
    s.engine->Step();  // runs Start, as the first frame of a pooled object would
    std::size_t i = 0;
    // Moves the shot while it is inactive, so it comes back already at the new place, and sets the
    // velocity once it is active again. No physics step runs in the loop: the cost measured is
    // that of the switch, not of flight.
    auto cycle = [&] {
        shot.SetActive(false);
        shot.transform().position(s.centres[i++ % kQueries]);
        shot.SetActive(true);
        rb.velocity({0, 0, 80});
    };
    for (int k = 0; k < 10; ++k) cycle();
    const std::uint64_t before = Allocations();
    for (auto _ : state) cycle();
    const std::uint64_t allocations = Allocations() - before;  // before touching the counter map
    state.counters["allocs/cycle"] = benchmark::Counter(double(allocations), benchmark::Counter::kAvgIterations);
    // Takes the projectile out of the shared scene, so later benchmarks find the grid as it was.
    DestroyImmediate(shot);
}
BENCHMARK(BM_PoolCycle);

void BM_FixedStep(benchmark::State& state) {
    Scene& s = World();
    s.AddBodies();
    // Stepped directly rather than through the engine, so each iteration is exactly one step of
    // 0.02 s.
    PhysicsSystem& physics = *s.engine->GetSystem<PhysicsSystem>();
    const float extent = kSpacing * float(kGrid - 1);
    // Bodies that fall out of the grid are put back on top, so the step keeps its load.
    auto recycle = [&] {
        // Runs inside the timed loop as well, so the reported time includes this scan of 100
        // bodies.
        for (Rigidbody* rb : s.bodies) {
            if (rb->transform().position().y > -5.0f) continue;
            rb->transform().position({rb->transform().position().x, extent + 4.0f, rb->transform().position().z});
            // Without this a body would keep its falling speed and pass through the grid faster on
            // every round.
            rb->velocity({0, 0, 0});
        }
    };
    for (int i = 0; i < 200; ++i) {  // warm up: pair caches and manifold pools reach their working size
        physics.OnFixedStep(0.02f);
        recycle();
    }
    const std::uint64_t before = Allocations();
    // Allocations() already includes the backend's count, so "backend" is a part of "allocs/step",
    // not an addition; the difference between them is operator new.
    const std::uint64_t beforeBackend = physics::BackendAllocationCount();
    for (auto _ : state) {
        physics.OnFixedStep(0.02f);
        recycle();
    }
    const std::uint64_t allocations = Allocations() - before;  // before touching the counter map
    const std::uint64_t backend = physics::BackendAllocationCount() - beforeBackend;
    state.counters["allocs/step"] = benchmark::Counter(double(allocations), benchmark::Counter::kAvgIterations);
    state.counters["backend"] = benchmark::Counter(double(backend), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FixedStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
