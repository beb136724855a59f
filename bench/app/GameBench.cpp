// The real game scene, headless, in this process: an idle frame, a frame of a 10 x 10 board whose
// every tile moves, and a whole level played by the launcher's automatic player.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/AutoPlayer.h"
#include "app/LaunchOptions.h"
#include "app/Launcher.h"
#include "game/presentation/BoardTileView.h"
#include "logic/core/GameInfo.h"
#include "logic/core/Settings.h"
#include "platform/engine/Engine.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/services/FileStore.h"
#include "platform/services/Log.h"

namespace {

// Everything the launcher prints goes nowhere.
class NullBuffer : public std::streambuf {
protected:
    int overflow(int c) override { return c; }
    std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
};

// One run of the game as `tumbletap --headless` makes it, with a data directory of its own.
class HeadlessGame {
public:
    // Starts the launcher on a data directory that `dataDir` holds, empty or as a run left it.
    HeadlessGame(const std::filesystem::path& dataDir, const std::vector<std::string>& arguments,
                 bool keepDrawList = false) {
        Settings::Reset();
        Engine::HeadlessBackend::Options options;
        options.KeepDrawList = keepDrawList;
        backend = std::make_unique<Engine::HeadlessBackend>(options);
        std::vector<std::string> all = arguments;
        all.insert(all.end(), {"--headless", "--no-analytics", "--data-dir", dataDir.string()});
        std::string error;
        auto launch = LaunchOptions::Parse(all, &error);
        if (!launch || !launcher.Prepare(*launch, out, &error)) {
            Log::Error("benchmark set-up failed: " + error);
            std::abort();
        }
    }
    ~HeadlessGame() {
        launcher.Shutdown();
        Engine::Reset();
        backend.reset();
        Settings::Reset();
    }
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    Engine::HeadlessBackend& Backend() { return *backend; }

    // Runs frames until the level is in play and its board at rest, then a few seconds more.
    void Settle() {
        if (!backend->RunUntil([] { return AutoPlayer::BoardIsReady(); }, 30)) {
            Log::Error("benchmark set-up failed: the board never came to rest");
            std::abort();
        }
        backend->RunSeconds(3);
    }

private:
    NullBuffer nothing;
    std::ostream out{&nothing};
    // Outlives the scenes built from it, which the destructor resets first.
    Launcher launcher;
    std::unique_ptr<Engine::HeadlessBackend> backend;
};

const std::string WaitScript = R"([{"wait": 1.0}, {"button": "Start"}, {"wait": 3600}])";
const std::string LevelScript = R"([{"wait": 1.0}, {"button": "Start"}, {"autoTap": 200}, {"quit": true}])";

// A scratch folder with the script and the data directory of the runs.
class Scratch {
public:
    explicit Scratch(const std::string& scriptText) {
        if (std::getenv("TUMBLETAP_ASSETS") == nullptr) {
            ::setenv("TUMBLETAP_ASSETS", TUMBLETAP_SOURCE_ASSETS, 0);
        }
        folder = std::filesystem::temp_directory_path() /
                 ("tumbletap-bench-game-" + std::to_string(static_cast<long>(::getpid())));
        std::filesystem::create_directories(folder);
        Platform::FileStore::WriteAtomic(Script(), scriptText);
        EmptyData();
    }
    ~Scratch() { std::filesystem::remove_all(folder); }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    std::string Script() const { return (folder / "script.json").string(); }
    std::filesystem::path Data() const { return folder / "data"; }
    // Forgets what earlier runs saved.
    void EmptyData() const {
        std::filesystem::remove_all(Data());
        std::filesystem::create_directories(Data());
    }
    // Progress past the first level, so no tutorial plays.
    void PastTheTutorial() const {
        Platform::FileStore::WriteAtomic(Data() / "PlayerData",
                                         R"({"Level": 1, "LostLevel": -10, "Coins": 100, "MaxScore": 0})");
    }

private:
    std::filesystem::path folder;
};

// The timed loop of the frame benchmarks, apart, so instruction counts can be taken of it alone
// (bench/app/callgrind.sh).
// Under callgrind (bench/app/callgrind.sh) each frame benchmark runs one fixed number of
// iterations, set by TUMBLETAP_BENCH_ITERATIONS, so the instructions counted divide exactly by it
// (otherwise the library's trial runs would be counted too).
void FixedIterationsWhenAsked(benchmark::internal::Benchmark* benchmark) {
    if (const char* text = std::getenv("TUMBLETAP_BENCH_ITERATIONS")) {
        const long iterations = std::strtol(text, nullptr, 10);
        if (iterations > 0) {
            benchmark->Iterations(iterations);
        }
    }
}

[[gnu::noinline]] void TimedFrames(benchmark::State& state) {
    for (auto _ : state) {
        Engine::RunFrame(1.0 / 60.0);
    }
}

// A frame of the game scene with the level in play and nothing moving.
void IdleGameSceneFrame(benchmark::State& state) {
    const bool drawn = state.range(0) != 0;
    const Scratch scratch(WaitScript);
    scratch.PastTheTutorial();
    HeadlessGame game(scratch.Data(), {"--seed", "1", "--level-id", "10", "--script", scratch.Script()},
                      drawn);
    game.Settle();
    TimedFrames(state);
    state.counters["tweens"] = Engine::Tweens::ActiveCount();
    state.counters["animating"] = Engine::IsAnimating() ? 1 : 0;
    state.SetLabel(drawn ? "with the draw list" : "headless, no draw list");
}
BENCHMARK(IdleGameSceneFrame)->Arg(0)->Arg(1)->Apply(FixedIterationsWhenAsked)->Unit(benchmark::kMicrosecond);

// A frame of a 10 x 10 level whose every tile view moves (an endless move one cell down and back).
void MovingBoardFrame(benchmark::State& state) {
    const bool drawn = state.range(0) != 0;
    const Scratch scratch(WaitScript);
    scratch.PastTheTutorial();
    HeadlessGame game(scratch.Data(), {"--seed", "1", "--level-id", "29", "--script", scratch.Script()},
                      drawn);
    game.Settle();
    int moving = 0;
    for (BoardTileView* view : Engine::FindObjectsOfType<BoardTileView>()) {
        Engine::GameObject& object = view->Owner();
        Engine::Tweens::Move(object, object.Position() + Platform::Vec3{0, -0.5f, 0}, 0.4)
            .SetLoops(-1, Engine::LoopType::Yoyo);
        ++moving;
    }
    game.Backend().Step(3);
    TimedFrames(state);
    state.counters["tiles"] = moving;
    state.SetLabel(drawn ? "with the draw list" : "headless, no draw list");
}
BENCHMARK(MovingBoardFrame)->Arg(0)->Arg(1)->Apply(FixedIterationsWhenAsked)->Unit(benchmark::kMicrosecond);

// A frame of the menu's level map while it scrolls: the shipped levels, progress in the middle of
// them, and every frame a wheel notch up or down, so the path moves and nodes go off and come on.
void ScrollingLevelMapFrame(benchmark::State& state) {
    const bool drawn = state.range(0) != 0;
    const Scratch scratch(R"([{"wait": 3600}])");
    Platform::FileStore::WriteAtomic(scratch.Data() / "PlayerData",
                                     R"({"Level": 20, "LostLevel": -10, "Coins": 100, "MaxScore": 0})");
    HeadlessGame game(scratch.Data(), {"--seed", "1", "--scene", "menu", "--script", scratch.Script()},
                      drawn);
    game.Backend().RunSeconds(2);
    float direction = 1;
    int frame = 0;
    for (auto _ : state) {
        // Four notches one way, then four back.
        if (++frame % 4 == 0) {
            direction = -direction;
        }
        game.Backend().Wheel({0, direction});
        Engine::RunFrame(1.0 / 60.0);
    }
    state.SetLabel(drawn ? "with the draw list" : "headless, no draw list");
}
BENCHMARK(ScrollingLevelMapFrame)
    ->Arg(0)
    ->Arg(1)
    ->Apply(FixedIterationsWhenAsked)
    ->Unit(benchmark::kMicrosecond);

// The levels of the level benchmark: each one set up, played to its end and torn down; the saved
// progress is put back between them, outside the timing.
[[gnu::noinline]] std::int64_t TimedLevels(benchmark::State& state, const Scratch& scratch) {
    std::int64_t frames = 0;
    for (auto _ : state) {
        {
            HeadlessGame game(scratch.Data(),
                              {"--seed", "1", "--level-id", "10", "--script", scratch.Script()});
            game.Backend().Run();
            frames += static_cast<std::int64_t>(Engine::Time::FrameCount());
        }
        state.PauseTiming();
        scratch.EmptyData();
        scratch.PastTheTutorial();
        state.ResumeTiming();
    }
    return frames;
}

// The shipped level 10 played from its start to its end by the automatic player, as
// `tumbletap --headless --seed 1 --level-id 10 --script` plays it for a player past the first level:
// set-up, frames, tear-down.
void HeadlessLevelByAutoTap(benchmark::State& state) {
    const Scratch scratch(LevelScript);
    scratch.PastTheTutorial();
    const std::int64_t frames = TimedLevels(state, scratch);
    state.SetItemsProcessed(state.iterations());
    state.counters["frames"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    state.SetLabel("items: levels");
}
BENCHMARK(HeadlessLevelByAutoTap)->Apply(FixedIterationsWhenAsked)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
