// Object pools: the cost of handing instances out and taking them back, and the heap allocations
// made by Spawn and Dump once a pool is initialized (the goal is 0).
//
// Each iteration is one frame of a busy weapon: spawn a volley of N projectiles at a muzzle pose,
// step the engine (their Start and Update run), return them all, step again. The template carries a
// per-frame behaviour and a PoolableObjectBehaviour whose events call a listener, so hand-out and
// return go through the engine's enable/disable path, the phase lists and bindable events.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "Game/FoundationTypes.h"
#include "Game/ObjectPoolingSystem/ObjectPoolingTypes.h"
#include "Game/ObjectPoolingSystem/PoolSO.h"
#include "Game/ObjectPoolingSystem/PoolableObjectBehaviour.h"
#include "bench/support/AllocationCounter.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/reflect/TypeRegistry.h"

namespace {

using Game::ObjectPoolingSystem::PoolableObjectBehaviour;
using Game::ObjectPoolingSystem::PoolSO;
using platform::GameObject;

class Drift : public platform::Behaviour {
public:
    void Update() override { transform().Translate({0, 0, 0.1f}); }
};

class HitCounter : public platform::Behaviour {
public:
    void Count() { ++count; }
    int count = 0;
};

struct World {
    explicit World(int amount) {
        platform::Log::Stderr().minimum(platform::LogLevel::Error);
        auto& r = platform::TypeRegistry::Global();
        platform::RegisterCoreTypes(r);
        Game::RegisterFoundationTypes(r);
        Game::ObjectPoolingSystem::RegisterObjectPoolingTypes(r);
        r.Register<Drift, platform::Behaviour>("Bench.Drift");
        r.Register<HitCounter, platform::Behaviour>("Bench.HitCounter").Method<&HitCounter::Count>("Count");

        engine = std::make_unique<platform::Engine>(&clock);
        original = GameObject::CreateDetached("Projectile");
        original->AddComponent<Drift>();
        auto& counter = original->AddComponent<HitCounter>();
        auto& poolable = original->AddComponent<PoolableObjectBehaviour>();
        poolable.dumpOnDisable = true;
        poolable.onSpawned.AddPersistentListener(counter, "Count");
        poolable.onDumped.AddPersistentListener(counter, "Count");

        pool = &engine->CreateAsset<PoolSO>();
        pool->m_poolableObject = platform::Ref<Game::ObjectPoolingSystem::PoolableObject>(poolable);
        pool->m_maxAmount = amount;
        container = &engine->CreateGameObject("Pools").transform();
        pool->Initialize(container);
        out.reserve(static_cast<std::size_t>(amount));

        // Every instance has been out once and run its first frame, as in a running mission.
        Volley();
        Step();
        Return(false);
        Step();
    }

    void Step() {
        clock.Advance(0.02);
        engine->Step();
    }
    void Volley() {
        while (GameObject* g = pool->Spawn({1, 2, 3}, platform::math::Identity())) out.push_back(g);
    }
    // Explicitly, or by deactivating them (dumpOnDisable).
    void Return(bool byDeactivation) {
        for (GameObject* g : out) {
            if (byDeactivation)
                g->SetActive(false);
            else
                g->GetComponent<PoolableObjectBehaviour>()->Dump();
        }
        out.clear();
    }

    platform::ManualClock clock;
    std::unique_ptr<platform::Engine> engine;
    std::unique_ptr<GameObject> original;
    PoolSO* pool = nullptr;
    platform::Transform* container = nullptr;
    std::vector<GameObject*> out;
};

void RunVolleys(benchmark::State& state, bool byDeactivation) {
    const int amount = static_cast<int>(state.range(0));
    World world(amount);
    std::uint64_t poolAllocations = 0;
    std::uint64_t frameAllocations = 0;
    std::uint64_t handled = 0;
    for (auto _ : state) {
        const bench::AllocationScope frame;
        {
            const bench::AllocationScope spawn;
            world.Volley();
            poolAllocations += spawn.Count();
        }
        handled += world.out.size();
        state.PauseTiming();
        world.Step();
        state.ResumeTiming();
        {
            const bench::AllocationScope dump;
            world.Return(byDeactivation);
            poolAllocations += dump.Count();
        }
        state.PauseTiming();
        world.Step();
        state.ResumeTiming();
        frameAllocations += frame.Count();
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["allocs_per_spawn_and_dump"] = handled ? double(poolAllocations) / double(handled) : 0.0;
    state.counters["allocs_per_volley_frame_pair"] = double(frameAllocations) / iterations;
    state.counters["instances"] = double(amount);
    state.SetItemsProcessed(static_cast<std::int64_t>(handled));
    if (world.pool->itemsPooled() != amount) state.SkipWithError("the pool lost instances");
}

void BM_SpawnVolleyThenDump(benchmark::State& state) { RunVolleys(state, false); }
void BM_SpawnVolleyThenDeactivate(benchmark::State& state) { RunVolleys(state, true); }

BENCHMARK(BM_SpawnVolleyThenDump)->Arg(16)->Arg(128)->Arg(512)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpawnVolleyThenDeactivate)->Arg(16)->Arg(128)->Arg(512)->Unit(benchmark::kMicrosecond);

// One instance out and back per iteration: the bare cost of the pool's bookkeeping. The engine steps
// every 64 hand-outs (outside the timing), as frames do; only Spawn and Dump are counted.
void BM_SpawnOneAndDump(benchmark::State& state) {
    World world(64);
    std::uint64_t allocations = 0;
    std::int64_t sinceStep = 0;
    for (auto _ : state) {
        const std::uint64_t before = bench::AllocationCount();
        GameObject* g = world.pool->Spawn();
        benchmark::DoNotOptimize(g);
        g->GetComponent<PoolableObjectBehaviour>()->Dump();
        allocations += bench::AllocationCount() - before;
        if (++sinceStep == 64) {
            state.PauseTiming();
            world.Step();
            sinceStep = 0;
            state.ResumeTiming();
        }
    }
    state.counters["allocs_per_spawn_and_dump"] = double(allocations) / double(state.iterations());
}
BENCHMARK(BM_SpawnOneAndDump)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
