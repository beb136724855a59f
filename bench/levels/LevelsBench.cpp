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

// Level rows like the shipped ones, as many as a configuration may hold, each with an ignored note
// so the text comes to `bytes`, with a small objective and spawn table.
const std::string& LargeConfiguration() {
    static const std::string text = [] {
        constexpr std::size_t bytes = 4u * 1024u * 1024u - 512u;
        const std::string note(bytes / LevelConfigCheck::MaxRows - 180, 'x');
        std::string out = "{\"Levels\": [";
        for (std::size_t i = 1; i <= LevelConfigCheck::MaxRows && out.size() < bytes; ++i) {
            out +=
                (i > 1 ? ",\n" : "") + std::string("{\"Lvl\": ") + std::to_string(i) +
                ", \"Pack\": \"Sweets\", \"Rows\": 8, \"Columns\": 8, \"GridShape\": 0, \"TilesAmount\": 4, "
                "\"Moves\": 25, \"TargetType\": \"Two01x10\", \"SpawnDistribution\": \"Even\", \"Note\": \"" +
                note + "\"}";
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

// A text of one list of `state.range(0)` numbers (a download of millions of `0` rows): read, refused
// or ignored, and freed. The time grows with the length of the list, not faster.
void BM_ReadAndFreeALongList(benchmark::State& state) {
    Quiet();
    std::string text = "{\"Junk\": [0";
    for (std::int64_t i = 1; i < state.range(0); ++i) {
        text += ",0";
    }
    text += "], \"Levels\": [{\"Lvl\": 1}]}";
    for (auto _ : state) {
        LevelConfigReader reader(text);
        while (!reader.Step()) {
        }
        benchmark::DoNotOptimize(reader.Result());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReadAndFreeALongList)
    ->Arg(250000)
    ->Arg(500000)
    ->Arg(1000000)
    ->Arg(2000000)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
