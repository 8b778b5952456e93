// The mission: a frame of the real mission scene (level 1 filled up to 60 and to 200 fighting units)
// and loading the mission scene.
//
// - BM_MissionFrame/N: milliseconds per frame (1/60 s of game time, as dronestrike steps headless) and
//   heap allocations per steady-state frame (operator new and the physics backend's own allocator;
//   the goal is 0). Run it on one core: taskset -c 2 bench_mission. With DS_ALLOC_SITES=1 in the
//   environment the measured frames also record where their allocations come from, printed after
//   each run (the frames are slower then only when they allocate).
// - BM_MissionLoad/<how>: the load of the mission scene (parse, build, activation with the level
//   instantiated, navigation mesh) until its first frame has run: the first load of a process (no
//   cached mesh, no bake), a repeated load (the mesh from the process's build cache), and a first load
//   that finds the mesh baked. navmesh_builds counts the meshes made during the load.
// - BM_MissionNavMesh/<how>: only the navigation mesh of the loaded mission: built by Recast, copied
//   from the cache, read from a bake.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "bench/mission/AllocationSites.h"
#include "bench/mission/MissionWorld.h"
#include "bench/support/AllocationCounter.h"
#include "platform/navigation/NavMeshBuildCache.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/PhysicsDiagnostics.h"

namespace {

using bench::mission::AllocationSites;
using bench::mission::MissionWorld;
using platform::NavMeshBuildCache;
using platform::NavMeshOrigin;

constexpr int kWarmupFrames = 600;  // 10 s: the squad under way, every pool cycled, buffers at size

std::uint64_t BackendAllocations() {
    return platform::physics::BackendAllocationCount() + AllocationSites::backendAllocations();
}

void BM_MissionFrame(benchmark::State& state) {
    const int wanted = static_cast<int>(state.range(0));
    MissionWorld world;
    const int units = world.StartBattle(wanted);
    if (units < 0) {
        state.SkipWithError(world.error().c_str());
        return;
    }
    for (int i = 0; i < kWarmupFrames; ++i) world.Step();

    const std::int64_t shotsBefore = world.shots(), hitsBefore = world.hits();
    const bool traceSites = std::getenv("DS_ALLOC_SITES") != nullptr;
    if (traceSites) AllocationSites::Start();
    const std::uint64_t newBefore = bench::AllocationCount();
    const std::uint64_t backendBefore = BackendAllocations();
    std::int64_t frames = 0;
    for (auto _ : state) {
        world.Step();
        ++frames;
    }
    const double n = static_cast<double>(frames);
    const auto newAllocations = static_cast<double>(bench::AllocationCount() - newBefore);
    const auto backendAllocations = static_cast<double>(BackendAllocations() - backendBefore);
    if (traceSites) {
        AllocationSites::Stop();
        std::fprintf(stderr, "---- %d units, %lld frames ----\n", units, static_cast<long long>(frames));
        AllocationSites::Print(stderr);
    }
    state.counters["units"] = units;
    state.counters["shots/s"] =
        static_cast<double>(world.shots() - shotsBefore) / (n * bench::mission::kFrame);
    state.counters["hits/s"] = static_cast<double>(world.hits() - hitsBefore) / (n * bench::mission::kFrame);
    state.counters["agents"] = static_cast<double>(world.navigation().agentCount());
    state.counters["moving"] = world.movingAgentCount();
    state.counters["indicators"] = world.indicatorCount();
    state.counters["allocs/frame"] = (newAllocations + backendAllocations) / n;
    state.counters["new/frame"] = newAllocations / n;
    state.counters["backend/frame"] = backendAllocations / n;
}
BENCHMARK(BM_MissionFrame)->Arg(60)->Arg(200)->Unit(benchmark::kMillisecond)->MinTime(3.0);

enum class MeshFrom { Built, Cached, Baked };

std::filesystem::path BakeDirectory() {
    return std::filesystem::temp_directory_path() / "ds-bench-mission-bakes";
}

// Bakes the mission's mesh once (a load with bake writing on).
void PrepareBake() {
    std::filesystem::remove_all(BakeDirectory());
    NavMeshBuildCache::Global().Clear();
    MissionWorld world({BakeDirectory(), true});
    world.Load();
    world.Step();
}

void PrepareFor(MeshFrom from) {
    if (from == MeshFrom::Baked) PrepareBake();
    if (from != MeshFrom::Cached) NavMeshBuildCache::Global().Clear();
}

void BM_MissionLoad(benchmark::State& state) {
    const auto from = static_cast<MeshFrom>(state.range(0));
    PrepareFor(from);
    if (from == MeshFrom::Cached) {
        MissionWorld warm;
        warm.Load();
        warm.Step();
    }
    const platform::NavMeshBakeOptions bakes{
        from == MeshFrom::Baked ? BakeDirectory() : std::filesystem::path(), false};
    int builds = 0;
    NavMeshOrigin origin = NavMeshOrigin::Built;
    platform::NavMeshBuildReport report;
    for (auto _ : state) {
        if (from == MeshFrom::Built || from == MeshFrom::Baked) NavMeshBuildCache::Global().Clear();
        MissionWorld world(bakes);
        const auto start = std::chrono::steady_clock::now();
        const bool loaded = world.Load();
        if (loaded) world.Step();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (!loaded) {
            state.SkipWithError(world.error().c_str());
            return;
        }
        builds = world.navigation().buildCount();
        origin = world.navigation().lastBuild().origin;
        report = world.navigation().lastBuild();
    }
    state.counters["triangles"] = report.inputTriangles;
    state.counters["tiles"] = report.tiles;
    state.counters["navmesh_builds"] = builds;
    state.counters["mesh_origin"] = static_cast<double>(origin);  // 0 built, 1 cached, 2 baked
    state.SetLabel(from == MeshFrom::Built    ? "first load"
                   : from == MeshFrom::Cached ? "repeated load"
                                              : "first load, baked");
}
BENCHMARK(BM_MissionLoad)
    ->Arg(int(MeshFrom::Built))
    ->Arg(int(MeshFrom::Cached))
    ->Arg(int(MeshFrom::Baked))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

void BM_MissionNavMesh(benchmark::State& state) {
    const auto from = static_cast<MeshFrom>(state.range(0));
    PrepareFor(from);
    MissionWorld world({from == MeshFrom::Baked ? BakeDirectory() : std::filesystem::path(), false});
    if (!world.Load()) {
        state.SkipWithError(world.error().c_str());
        return;
    }
    world.Step();
    for (auto _ : state) {
        if (from != MeshFrom::Cached) NavMeshBuildCache::Global().Clear();
        world.navigation().Rebuild();
    }
    const auto& report = world.navigation().lastBuild();
    state.counters["tiles"] = report.tiles;
    state.counters["polygons"] = report.polygons;
    state.counters["triangles"] = report.inputTriangles;
    state.counters["mesh_origin"] = static_cast<double>(report.origin);
    state.SetLabel(from == MeshFrom::Built ? "built" : from == MeshFrom::Cached ? "cached" : "baked");
}
BENCHMARK(BM_MissionNavMesh)
    ->Arg(int(MeshFrom::Built))
    ->Arg(int(MeshFrom::Cached))
    ->Arg(int(MeshFrom::Baked))
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
