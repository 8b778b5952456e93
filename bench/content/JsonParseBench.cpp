// Parsing content JSON: a long array of small objects (the shape of big scenes and generated data) must
// parse in time linear in its length, with the nesting limit and the duplicate-key check in place.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/content/internal/Json.h"

namespace {

using namespace platform;

std::string ArrayOfSmallObjects(int n) {
    std::string s = "[";
    for (int i = 0; i < n; ++i) s += i ? R"(,{"a": 1, "b": [2, 3]})" : R"({"a": 1, "b": [2, 3]})";
    return s + "]";
}

void BM_ParseArrayOfSmallObjects(benchmark::State& state) {
    const std::string text = ArrayOfSmallObjects(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        content::Json doc;
        ContentErrors errors;
        benchmark::DoNotOptimize(content::ParseJson(text, "bench.json", doc, errors));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ParseArrayOfSmallObjects)
    ->RangeMultiplier(4)
    ->Range(4000, 256000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace
