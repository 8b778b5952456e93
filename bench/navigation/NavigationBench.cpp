// Navigation costs: a frame of 100 agents crossing a level (time and heap allocations per frame),
// path and nearest-point queries, and the level's mesh: built by Recast, copied from the build cache,
// read from a bake.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshBuildCache.h"
#include "platform/navigation/NavMeshData.h"
#include "platform/navigation/NavMeshSourceMesh.h"
#include "platform/navigation/NavigationSystem.h"

namespace {

using namespace platform;

constexpr float kHalf = 50.0f;  // the level is 100 x 100
constexpr double kFrame = 1.0 / 60.0;

// Ground with a field of pillars and two long walls the agents must go round.
struct Box {
    Vector3 min, max;
};
// Yields 49 pillars and two walls. Pillars are 2 x 2 and 3 high, centred at x = -25 to 35 in steps
// of 10 and z = -36 to 36 in steps of 12. The west wall covers z = -40 to 30 and the east wall z =
// -30 to 40, so their wide gaps lie at opposite ends and a crossing path has to bend. No pillar
// touches a wall.
std::vector<Box> Obstacles() {
    std::vector<Box> boxes;
    for (int x = -3; x <= 3; ++x)
        for (int z = -3; z <= 3; ++z) {
            const Vector3 c(float(x) * 10.0f + 5.0f, 0, float(z) * 12.0f);
            boxes.push_back({c - Vector3(1, 0, 1), c + Vector3(1, 3, 1)});
        }
    boxes.push_back({{-20, 0, -40}, {-18, 3, 30}});
    boxes.push_back({{18, 0, -30}, {20, 3, 40}});
    return boxes;
}

// Merges ground and boxes into one geometry for the mesh benches, which need no engine. Level
// registers the same shapes as separate components, so a change of layout belongs in Obstacles,
// which both read.
NavMeshGeometry LevelGeometry() {
    NavMeshGeometry g;
    g.AddPlane(-kHalf, -kHalf, kHalf, kHalf, 0);
    for (const Box& b : Obstacles()) g.AddBox(b.min, b.max);
    return g;
}

// Walks its agent from one side of the level to the other and back, the way game code drives
// agents: it reads the agent's progress every frame and gives it the next goal once it has arrived.
class Crosser : public Behaviour {
public:
    void Update() override {
        // A path still being computed counts as not arrived, so each arrival hands out one new
        // goal. The agent pointer is not checked for null: it must be set before the first Update.
        if (agent->pathPending() || agent->remainingDistance() > agent->stoppingDistance()) return;
        toEast = !toEast;
        agent->SetDestination({toEast ? kHalf - 3 : -kHalf + 3, 0, lane});
        ++crossings;
    }
    // Shared by every Crosser of every Level and never reset here, so a bench has to zero it
    // before it measures. It goes up when a goal is handed out.
    static inline int crossings = 0;
    NavMeshAgent* agent = nullptr;
    float lane = 0;
    bool toEast = false;
};

struct Level {
    ManualClock clock;
    std::unique_ptr<Engine> engine;
    NavigationSystem* nav = nullptr;

    // The order matters: the navigation system exists before the components that need it, and the
    // mesh is rebuilt once, after all the geometry and agents are in place. With 0 agents this is
    // a bare level for the query benches.
    explicit Level(int agents) {
        Log::Stderr().minimum(LogLevel::Error);
        engine = std::make_unique<Engine>(&clock);
        nav = &engine->AddSystem<NavigationSystem>();
        auto addSource = [&](const NavMeshGeometry& geo, bool solid) {
            NavMeshSourceMesh& source =
                engine->CreateGameObject("Geometry").AddComponent<NavMeshSourceMesh>();
            source.SetMesh(geo.vertices(), geo.indices());
            source.solid(solid);
        };
        NavMeshGeometry ground;
        ground.AddPlane(-kHalf, -kHalf, kHalf, kHalf, 0);
        addSource(ground, false);
        for (const Box& b : Obstacles()) {
            NavMeshGeometry box;
            box.AddBox(b.min, b.max);
            addSource(box, true);
        }
        for (int i = 0; i < agents; ++i) {
            GameObject& g = engine->CreateGameObject("Agent");
            // Spreads 50 lanes evenly over z = -47 to 47: i = 0 gives -47, i = 49 gives -47 + 49 *
            // 94 / 49 = 47. Agents i and i + 50 share a lane from opposite sides, so they meet on
            // the way.
            const float lane = -kHalf + 3 + float(i % 50) * (2 * kHalf - 6) / 49.0f;
            g.transform().position({i < 50 ? -kHalf + 3 : kHalf - 3, 0, lane});
            NavMeshAgent& agent = g.AddComponent<NavMeshAgent>();
            agent.stoppingDistance(0.5f);
            Crosser& c = g.AddComponent<Crosser>();
            c.agent = &agent;
            c.lane = lane;
            // Holds the side the agent stands on, not where it is heading: Update flips it before
            // choosing a goal, so an agent starting in the west (false) is sent east first.
            c.toEast = i >= 50;
        }
        nav->Rebuild();
    }
    void Step() {
        clock.Advance(kFrame);
        engine->Step();
    }
};

void BM_HundredAgentsCrossingFrame(benchmark::State& state) {
    Level level(100);
    for (int i = 0; i < 120; ++i) level.Step();  // everyone under way; buffers at their steady size
    // Drops the goals handed out during the warm-up, so legs_per_min covers measured frames only.
    Crosser::crossings = 0;
    bench::AllocationScope allocations;
    for (auto _ : state) level.Step();
    state.counters["allocs_per_frame"] =
        benchmark::Counter(double(allocations.Count()) / double(state.iterations()));
    // Legs finished (agents that arrived and turned back) per simulated minute.
    state.counters["legs_per_min"] =
        double(Crosser::crossings) / (double(state.iterations()) * kFrame / 60.0);
    state.counters["agents"] = double(level.nav->agentCount());
}
BENCHMARK(BM_HundredAgentsCrossingFrame)->Unit(benchmark::kMicrosecond);

// The level is never used by name, but it must stay alive: the static NavMesh queries are answered
// from the mesh it built.
void BM_CalculatePathAcrossTheLevel(benchmark::State& state) {
    Level level(0);
    NavMeshPath path;
    NavMesh::CalculatePath({-45, 0, -45}, {45, 0, 45}, NavMesh::AllAreas, path);  // corner list at size
    bench::AllocationScope allocations;
    float z = -45;
    for (auto _ : state) {
        benchmark::DoNotOptimize(NavMesh::CalculatePath({-45, 0, z}, {45, 0, -z}, NavMesh::AllAreas, path));
        // Start and goal mirror each other through the level's centre while z runs over the 91
        // whole values from -45 to 45, then starts again.
        z = z > 44 ? -45 : z + 1;
    }
    state.counters["allocs_per_query"] =
        benchmark::Counter(double(allocations.Count()) / double(state.iterations()));
    state.counters["corners"] = double(path.corners().size());
}
BENCHMARK(BM_CalculatePathAcrossTheLevel)->Unit(benchmark::kMicrosecond);

// Samples 1.5 above the ground along z = 7, between the pillar rows at z = 0 and 12 but straight
// through both walls, so some points start inside an obstacle and the nearest mesh lies to the
// side.
void BM_SamplePosition(benchmark::State& state) {
    Level level(0);
    bench::AllocationScope allocations;
    float x = -45;
    for (auto _ : state) {
        benchmark::DoNotOptimize(NavMesh::SamplePosition({x, 1.5f, 7}, 4.0f, NavMesh::AllAreas));
        x = x > 44 ? -45 : x + 0.7f;
    }
    state.counters["allocs_per_query"] =
        benchmark::Counter(double(allocations.Count()) / double(state.iterations()));
}
BENCHMARK(BM_SamplePosition)->Unit(benchmark::kMicrosecond);

void BM_BuildLevelMesh(benchmark::State& state) {
    const NavMeshGeometry geo = LevelGeometry();
    int polygons = 0;
    for (auto _ : state) {
        auto mesh = NavMeshData::Build(geo, NavMeshBuildSettings{});
        // A count of 0 in the report means that the last build gave no mesh.
        polygons = mesh ? mesh->polygonCount() : 0;
    }
    state.counters["polygons"] = double(polygons);
}
BENCHMARK(BM_BuildLevelMesh)->Unit(benchmark::kMillisecond);

void BM_CachedLevelMesh(benchmark::State& state) {
    const NavMeshGeometry geo = LevelGeometry();
    NavMeshBuildCache& cache = NavMeshBuildCache::Global();
    // Fills the cache outside the timing, so the loop measures hits. The counter below reads 1
    // only if the last answer really came from the cache.
    cache.Obtain(geo, NavMeshBuildSettings{});
    NavMeshBuildReport report;
    for (auto _ : state) benchmark::DoNotOptimize(cache.Obtain(geo, NavMeshBuildSettings{}, &report));
    state.counters["cached"] = report.origin == NavMeshOrigin::Cached ? 1 : 0;
}
BENCHMARK(BM_CachedLevelMesh)->Unit(benchmark::kMillisecond);

void BM_BakedLevelMesh(benchmark::State& state) {
    const NavMeshGeometry geo = LevelGeometry();
    NavMeshBuildCache& cache = NavMeshBuildCache::Global();
    const NavMeshBakeOptions bakes{std::filesystem::temp_directory_path() / "ds-bench-navigation-bakes",
                                   true};
    // The cache is global and may still hold this mesh from the bench before; without the clear,
    // the next call could be answered from memory and leave no bake to read.
    cache.Clear();
    cache.Obtain(geo, NavMeshBuildSettings{}, nullptr, bakes);
    const NavMeshBakeOptions read{bakes.directory, false};
    NavMeshBuildReport report;
    for (auto _ : state) {
        // Forces each iteration back to the bake on disk. The clear itself is inside the timing.
        cache.Clear();
        benchmark::DoNotOptimize(cache.Obtain(geo, NavMeshBuildSettings{}, &report, read));
    }
    state.counters["baked"] = report.origin == NavMeshOrigin::Baked ? 1 : 0;
    std::filesystem::remove_all(bakes.directory);
}
BENCHMARK(BM_BakedLevelMesh)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
