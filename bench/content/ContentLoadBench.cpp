// Content loading: building a generated scene of N objects, and instantiating a template.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ContentTestTypes.h"
#include "bench/support/AllocationCounter.h"
#include "platform/content/Instantiate.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Log.h"

namespace {

using namespace platform;

// A scene of `n` objects, each with a child and a component that refers to the child, to the
// previous object and to a data asset, with one listener.
std::string GeneratedScene(int n) {
    // Object i takes three ids: i * 10 + 1 for itself, then one each for its component and its
    // child. For i = 2 these are 21, 22 and 23, and `partner` refers to 21 - 9 = 12, the component
    // of object 1. The first object has no predecessor, so its partner field is left out.
    std::string s = R"({"objects": [)";
    for (int i = 0; i < n; ++i) {
        const int id = i * 10 + 1;
        if (i) s += ",";
        s += R"({"id": )" + std::to_string(id) +
             R"(, "name": "Unit", "transform": {"localPosition": [1, 2, 3]},)" + R"("components": [{"id": )" +
             std::to_string(id + 1) +
             R"(, "type": "Test.Probe", "fields": {"m_maxHealth": 50, "type": "Turret", "label": "unit",)" +
             R"("muzzle": {"ref": )" + std::to_string(id + 2) + "}, " +
             (i ? R"("partner": {"ref": )" + std::to_string(id - 9) + "}, " : std::string()) +
             R"("counter": {"asset": "assets/C.asset.json"}, "ranges": [{"min": 1}, {"max": 2}],)" +
             R"("onFired": [{"target": {"ref": )" + std::to_string(id + 1) + R"(}, "method": "Fire"}]}}],)" +
             R"("children": [{"id": )" + std::to_string(id + 2) + R"(, "name": "Muzzle"}]})";
    }
    return s + "]}";
}

// A content folder on disk for as long as the value lives. The object count is part of the folder
// name, so two trees of the same size would share one folder, and the first destroyed would delete
// it for both.
struct Tree {
    std::filesystem::path root;
    explicit Tree(int objects) {
        root = std::filesystem::temp_directory_path() / ("ds-bench-content-" + std::to_string(objects));
        std::filesystem::create_directories(root / "assets");
        // Each stream is a temporary that closes at the end of its statement, so the files are
        // complete before anything loads them.
        std::ofstream(root / "build.json") << R"({"scenes": ["S.scene.json"]})";
        std::ofstream(root / "assets/C.asset.json") << R"({"type": "Test.Counter", "fields": {"value": 1}})";
        std::ofstream(root / "S.scene.json") << GeneratedScene(objects);
    }
    ~Tree() { std::filesystem::remove_all(root); }
};

void BM_LoadScene(benchmark::State& state) {
    contenttest::RegisterContentTestTypes();
    Log::Stderr().minimum(LogLevel::Off);
    // Declared before the engine, so the engine is destroyed first and the folder outlasts it.
    Tree tree(static_cast<int>(state.range(0)));
    ManualClock clock;
    Engine engine(&clock);
    SceneManager& sm = SceneManager::Install(engine, tree.root);
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        // A new scope per iteration counts the allocations of that load alone; the sum is divided
        // by loads times objects below. With 100 objects and 5 iterations the divisor is 500, and
        // each object's child is included in its share.
        bench::AllocationScope scope;
        benchmark::DoNotOptimize(sm.LoadScene(0));
        allocations += scope.Count();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["allocs/object"] =
        benchmark::Counter(double(allocations) / double(state.iterations() * state.range(0)));
}
BENCHMARK(BM_LoadScene)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_InstantiateTemplate(benchmark::State& state) {
    contenttest::RegisterContentTestTypes();
    Log::Stderr().minimum(LogLevel::Off);
    Tree tree(1);
    // Both references stay inside the template: `muzzle` names the child (3) and the listener
    // targets the child's component (4).
    std::ofstream(tree.root / "T.template.json")
        << R"({"root": {"id": 1, "components": [{"id": 2, "type": "Test.Probe", "fields": {"muzzle": {"ref": 3},
              "counter": {"asset": "assets/C.asset.json"}, "onFired": [{"target": {"ref": 4}, "method": "Fire"}]}}],
              "children": [{"id": 3, "components": [{"id": 4, "type": "Test.Probe"}]}]}})";
    ManualClock clock;
    Engine engine(&clock);
    AssetDatabase& db = engine.AddSystem<AssetDatabase>(tree.root);
    // Loaded once outside the loop, so parsing the file is not part of the measured time.
    GameObject* templ = db.LoadTemplate("T.template.json");
    for (auto _ : state) {
        GameObject& copy = Instantiate(*templ);
        // Destroying each copy at once keeps them from piling up in the engine; its cost is part
        // of the reported time.
        engine.DestroyImmediate(copy);
    }
}
BENCHMARK(BM_InstantiateTemplate)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
