// Level run figures: a whole level played by a player through the level run (the first board
// included, the teardown not; or on one run reset for each), and what a look-ahead pays to put a snapshot
// back into its copy.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "ScenarioRunner.h"
#include "logic/core/Settings.h"
#include "logic/levels/GameRules.h"
#include "logic/players/MovePlayer.h"
#include "logic/players/SessionSandbox.h"
#include "logic/session/LevelSession.h"
#include "platform/services/Log.h"
#include "platform/services/Random.h"

namespace {

class NullSink : public Platform::LogSink {
public:
    void Write(Platform::LogLevel, std::string_view) override {}
};

// A plain 9 x 9 level with 5 tile ids, 25 moves and ten tiles of each id to collect.
std::shared_ptr<Level> UseLevel() {
    static const bool quiet = (Log::SetSink(std::make_shared<NullSink>()), true);
    (void)quiet;
    Scenario::UseWideClamps();
    Settings::SetGameRules(Scenario::RulesFor(true));
    return Scenario::UseLevel(9, 9, 5, 25);
}

// The benchmarks seed the thread's game random source.
LevelSession::Setup OnTheThreadsSource() {
    LevelSession::Setup setup;
    setup.Random = &Random::Game();
    return setup;
}

std::unique_ptr<LevelSession> NewRun(const std::shared_ptr<Level>& level) {
    auto run = std::make_unique<LevelSession>(level, Settings::GameRules(), OnTheThreadsSource());
    run->Build();
    run->StartRules();
    run->SetState(GameStates::Started);
    return run;
}

// Under callgrind (bench/session/instructions.sh) the playouts run one fixed number of iterations,
// set by TUMBLETAP_BENCH_ITERATIONS, so two runs of different lengths play the same seeds first.
void FixedIterationsWhenAsked(benchmark::internal::Benchmark* benchmark) {
    if (const char* text = std::getenv("TUMBLETAP_BENCH_ITERATIONS")) {
        const long iterations = std::strtol(text, nullptr, 10);
        if (iterations > 0) {
            benchmark->Iterations(iterations);
        }
    }
}

// Plays the run with the player's moves until it is over; true when it was won.
bool PlayToTheEnd(LevelSession& run, MovePlayer& player) {
    while (!run.IsOver() && run.Moves() > 0) {
        const auto move = player.NextMove(run);
        if (move.empty()) {
            break;
        }
        for (const auto& [row, column] : move) {
            run.Tap(row, column);
        }
        run.Settle();
    }
    run.RunOut();
    return run.Result() == LevelSession::Outcome::Won;
}

void Playout(benchmark::State& state, const char* name) {
    const auto level = UseLevel();
    auto player = MovePlayer::Create(name);
    std::uint32_t seed = 1;
    std::int64_t wins = 0;
    for (auto _ : state) {
        Random::Seed(seed++);
        auto run = NewRun(level);
        wins += PlayToTheEnd(*run, *player) ? 1 : 0;
        state.PauseTiming();
        run.reset();
        state.ResumeTiming();
    }
    state.counters["wins"] =
        benchmark::Counter(static_cast<double>(wins), benchmark::Counter::kAvgIterations);
}
BENCHMARK_CAPTURE(Playout, largest, "largest")
    ->Unit(benchmark::kMicrosecond)
    ->Apply(FixedIterationsWhenAsked);
BENCHMARK_CAPTURE(Playout, objective, "objective")
    ->Unit(benchmark::kMicrosecond)
    ->Apply(FixedIterationsWhenAsked);

// The same playouts on one run, reset for each (as a simulator worker plays them): the first board
// is drawn anew, the board logic is not composed again.
void PlayoutOnOneRun(benchmark::State& state, const char* name) {
    const auto level = UseLevel();
    auto player = MovePlayer::Create(name);
    std::uint32_t seed = 1;
    std::int64_t wins = 0;
    Random::Seed(seed);
    auto run = std::make_unique<LevelSession>(level, Settings::GameRules(), OnTheThreadsSource());
    run->Build();
    for (auto _ : state) {
        Random::Seed(seed++);
        run->Reset();
        run->StartRules();
        run->SetState(GameStates::Started);
        wins += PlayToTheEnd(*run, *player) ? 1 : 0;
    }
    state.counters["wins"] =
        benchmark::Counter(static_cast<double>(wins), benchmark::Counter::kAvgIterations);
}
BENCHMARK_CAPTURE(PlayoutOnOneRun, largest, "largest")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PlayoutOnOneRun, objective, "objective")->Unit(benchmark::kMicrosecond);

// Restore of a snapshot taken three moves into the level, into an isolated copy of the run.
void SnapshotRestore(benchmark::State& state) {
    const auto level = UseLevel();
    Random::Seed(3);
    auto run = NewRun(level);
    auto player = MovePlayer::Create("largest");
    for (int move = 0; move < 3; ++move) {
        for (const auto& [row, column] : player->NextMove(*run)) {
            run->Tap(row, column);
        }
        run->Settle();
    }
    const SessionSnapshot saved = run->Snapshot();
    SessionSandbox sandbox(*run);
    for (auto _ : state) {
        benchmark::DoNotOptimize(&sandbox.Load(saved));
    }
}
BENCHMARK(SnapshotRestore)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
