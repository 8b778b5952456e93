// The preference store: one durable write (write-through to the SQLite file; the median and the 99th
// percentile of single writes are reported as counters), one read from the in-memory copy (with its heap
// allocations), and opening a store of 10,000 keys (integrity check and load included).
//
// The store files go to DS_BENCH_PREFS_DIR, else the system's temporary folder; run it on the disk the
// game will use. Targets: write <= 0.2 ms median, read <= 0.1 us, open of 10,000 keys <= 20 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefsStore.h"

using namespace platform;

namespace {

namespace fs = std::filesystem;

// A fresh folder for the run's store files, removed at exit.
class BenchFolder {
public:
    BenchFolder() {
        const char* env = std::getenv("DS_BENCH_PREFS_DIR");
        std::string pattern =
            ((env && *env) ? fs::path(env) : fs::temp_directory_path()) / "ds-bench-prefs-XXXXXX";
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~BenchFolder() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    fs::path path_;
};

BenchFolder& Folder() {
    static BenchFolder folder;
    return folder;
}

std::string KeyOf(int i) {
    return "level " + std::to_string(i) + " high score";
}

void ReportPercentiles(benchmark::State& state, std::vector<double>& micros) {
    if (micros.empty()) return;
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
}

void DurableWrite(benchmark::State& state, PrefsDurability durability, const char* file) {
    const std::string path = Folder().File(file);
    PrefsOpenResult opened = PrefsStore::Open(path, {durability});
    if (!opened.store) {
        state.SkipWithError(opened.message.c_str());
        return;
    }
    PrefsStore& store = *opened.store;
    for (int i = 0; i < 100; ++i) store.SetInt(KeyOf(i), i);
    std::vector<double> micros;
    micros.reserve(1 << 20);
    std::int32_t value = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const bool ok = store.SetInt("coins", ++value);
        const auto end = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(ok);
        if (micros.size() < micros.capacity())
            micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    ReportPercentiles(state, micros);
}

void BM_DurableWrite(benchmark::State& state) {
    DurableWrite(state, PrefsDurability::ProcessKill, "write.db");
}
void BM_DurableWritePowerLoss(benchmark::State& state) {
    DurableWrite(state, PrefsDurability::PowerLoss, "write-full.db");
}

void BM_Read(benchmark::State& state) {
    PrefsStore store;
    for (int i = 0; i < 10000; ++i) store.SetInt(KeyOf(i), i);
    const std::string key = KeyOf(4711);
    const std::string_view view = key;
    std::int64_t sum = 0;
    const bench::AllocationScope allocations;
    for (auto _ : state) {
        sum += store.GetInt(view, -1);
        benchmark::DoNotOptimize(sum);
    }
    state.counters["allocs_per_read"] =
        benchmark::Counter(static_cast<double>(allocations.Count()), benchmark::Counter::kAvgIterations);
}

void BM_Open10000Keys(benchmark::State& state) {
    const std::string path = Folder().File("open.db");
    {
        PrefsOpenResult created = PrefsStore::Open(path);
        if (!created.store) {
            state.SkipWithError(created.message.c_str());
            return;
        }
        for (int i = 0; i < 10000; ++i) {
            if (i % 3 == 0)
                created.store->SetInt(KeyOf(i), i);
            else if (i % 3 == 1)
                created.store->SetFloat(KeyOf(i), static_cast<float>(i) * 0.5f);
            else
                created.store->SetString(KeyOf(i), "unlocked on " + std::to_string(i));
        }
        created.store->Save();
    }
    std::size_t keys = 0;
    for (auto _ : state) {
        PrefsOpenResult opened = PrefsStore::Open(path);
        keys = opened.store ? opened.store->size() : 0;
        state.PauseTiming();
        opened.store.reset();  // closing is not part of opening
        state.ResumeTiming();
    }
    state.counters["keys"] = static_cast<double>(keys);
}

}  // namespace

BENCHMARK(BM_DurableWrite)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DurableWritePowerLoss)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Read)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_Open10000Keys)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    Log::Stderr().minimum(LogLevel::Warning);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
