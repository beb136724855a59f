// Reading a large levels configuration (a 4 MiB download, the largest the HTTP client takes): the
// whole read at once, as it would cost a frame on the main thread, and the longest single step of
// the sliced read the levels loader hands to the task runner (a frame's cost where there are no
// threads).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "logic/levels/LevelConfigParser.h"
#include "logic/levels/LevelConfigReader.h"
#include "platform/services/Log.h"

namespace {

class NullSink : public Platform::LogSink {
public:
    void Write(Platform::LogLevel, std::string_view) override {}
};

// Level rows like the shipped ones up to `bytes`, with a small objective and spawn table.
const std::string& LargeConfiguration() {
    static const std::string text = [] {
        constexpr std::size_t bytes = 4u * 1024u * 1024u - 512u;
        std::string out = "{\"Levels\": [";
        for (int i = 1; out.size() < bytes; ++i) {
            out +=
                (i > 1 ? ",\n" : "") + std::string("{\"Lvl\": ") + std::to_string(i) +
                ", \"Pack\": \"Sweets\", \"Rows\": 8, \"Columns\": 8, \"GridShape\": 0, \"TilesAmount\": 4, "
                "\"Moves\": 25, \"TargetType\": \"Two01x10\", \"SpawnDistribution\": \"Even\"}";
        }
        out +=
            "], \"Targets\": [{\"Name\": \"Two01x10\", \"Tile01\": 10, \"Tile02\": 10}], "
            "\"TileDistribution\": [{\"Name\": \"Even\", \"Tile01\": 10, \"Tile02\": 10}]}";
        return out;
    }();
    return text;
}

void Quiet() {
    static const bool quiet = (Log::SetSink(std::make_shared<NullSink>()), true);
    (void)quiet;
}

void BM_ReadLargeConfigurationAtOnce(benchmark::State& state) {
    Quiet();
    const std::string& text = LargeConfiguration();
    for (auto _ : state) {
        auto config = LevelConfigParser::Parse(text);
        benchmark::DoNotOptimize(config);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ReadLargeConfigurationAtOnce)->Unit(benchmark::kMillisecond);

// Each iteration reads the whole text step by step and reports its longest step.
void BM_ReadLargeConfigurationLongestStep(benchmark::State& state) {
    Quiet();
    const std::string& text = LargeConfiguration();
    std::size_t steps = 0;
    for (auto _ : state) {
        LevelConfigReader reader(text);
        double longest = 0;
        steps = 0;
        bool done = false;
        while (!done) {
            const auto start = std::chrono::steady_clock::now();
            done = reader.Step();
            longest = std::max(
                longest, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            ++steps;
        }
        benchmark::DoNotOptimize(reader.Result());
        state.SetIterationTime(longest);
    }
    state.counters["steps"] = static_cast<double>(steps);
}
BENCHMARK(BM_ReadLargeConfigurationLongestStep)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
