// Board logic figures: the first board of a level, one blast move, one tap-rule move, and the worst
// chain (an annihilator on a full 10 x 10 board where every tile carries a super element).
#include <benchmark/benchmark.h>

#include "BoardTokens.h"
#include "ScenarioRunner.h"
#include "logic/board/AftergameState.h"
#include "logic/board/GameState.h"
#include "logic/board/GameStateBlast.h"
#include "logic/board/PreparingState.h"
#include "logic/core/FlowHolder.h"
#include "logic/core/GameEvents.h"
#include "logic/core/GameInfo.h"
#include "logic/core/Settings.h"
#include "logic/levels/GameRules.h"
#include "logic/levels/GeneralConfig.h"
#include "logic/levels/Level.h"
#include "logic/presentation/TileView.h"
#include "platform/services/Clock.h"
#include "platform/services/Log.h"
#include "platform/services/Random.h"

namespace {

class NullSink : public Platform::LogSink {
public:
    void Write(Platform::LogLevel, std::string_view) override {}
};

void UseRules(bool blast, int rows, int columns, int tilesAmount) {
    static const bool quiet = (Log::SetSink(std::make_shared<NullSink>()), true);
    (void)quiet;
    Scenario::UseWideClamps();
    Settings::SetGameRules(Scenario::RulesFor(blast));
    Scenario::UseLevel(rows, columns, tilesAmount, 99);
}

void StartRun() {
    Platform::GameClock().Reset();
    GameInfo::Init();
    GameEvents::Init();
}

void FirstBoard(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    UseRules(true, size, size, 5);
    Random::Seed(1);
    for (auto _ : state) {
        StartRun();
        MatchCore::FlowHolder flow;
        flow.Init();
        benchmark::DoNotOptimize(flow.Model());
    }
}
BENCHMARK(FirstBoard)->Arg(9)->Arg(10)->Unit(benchmark::kMicrosecond);

// A view that only takes taps: the blast rule's raise the selection, the tap rule's toggle it.
class TapView : public TileView {
public:
    explicit TapView(bool tapRule) : tapRule(tapRule) {}
    void Spawn(MatchCore::TilePtr tile) {
        OnEnabled();
        Init(nullptr, std::move(tile));
    }
    void OnClick() override {
        if (tapRule && selected) {
            Highlight(false);
            GameEvents::TileDeselected->Invoke(this);
            return;
        }
        Highlight(tapRule);
        GameEvents::TileSelected->Invoke(this);
    }
    void Highlight(bool state) override { selected = state; }
    void PlayMoveToPositionAnimation() override {}
    void PlayCrushAnimation() override { OnDisabled(); }
    void PlayFlyAnimation(const Platform::Vec3&) override { OnDisabled(); }
    void PlaySuperElementCreationAnimation() override {}
    void PlaySuperElementExplosionAnimation() override {}

private:
    bool tapRule;
    bool selected = false;
};

MatchCore::PresetBoard Preset(const std::vector<std::string>& rows) {
    std::string error;
    return *Scenario::ParseBoard(rows, &error);
}

// One move on a preset 9 x 9 board: the taps of the rule, the removals, and both timed stages
// (views told, fall, refill, shuffle check).
void PlayMove(benchmark::State& state, bool blast, const std::vector<std::string>& rows,
              const std::vector<std::pair<int, int>>& taps, unsigned seed) {
    UseRules(blast, 9, 9, 5);
    const auto preset = Preset(rows);
    std::vector<std::unique_ptr<TapView>> views;
    for (size_t i = 0; i < taps.size(); ++i) {
        views.push_back(std::make_unique<TapView>(!blast));
    }
    Random::Seed(seed);
    for (auto _ : state) {
        state.PauseTiming();
        StartRun();
        MatchCore::FlowHolder flow;
        flow.Init(&preset);
        GameInfo::GameState->SetValue(GameStates::Started);
        for (size_t i = 0; i < taps.size(); ++i) {
            views[i]->Spawn(flow.Model()->Tiles(taps[i].first, taps[i].second));
        }
        state.ResumeTiming();
        for (auto& view : views) {
            view->Click();
        }
        Platform::GameClock().BeginFrame(0.25);
        Platform::GameClock().BeginFrame(0.25);
        state.PauseTiming();
        for (auto& view : views) {
            view->OnDisabled();
        }
        state.ResumeTiming();
    }
}

// A blast move: a group of five in an L.
void BlastMove(benchmark::State& state) {
    PlayMove(state, true,
             {"0 1 2 3 4 0 1 2 3", "1 2 3 4 0 1 2 3 4", "2 3 4 0 1 2 3 4 0", "3 4 0 1 1 1 4 0 1",
              "4 0 1 2 1 4 0 1 2", "0 1 2 3 1 0 1 2 3", "1 2 3 4 0 1 2 3 4", "2 3 4 0 1 2 3 4 0",
              "3 4 0 1 2 3 4 0 1"},
             {{3, 4}}, 2);
}
BENCHMARK(BlastMove)->Unit(benchmark::kMicrosecond);

// A tap-rule move: three taps on tiles of one id.
void TapMove(benchmark::State& state) {
    PlayMove(state, false,
             {"0 1 2 3 4 0 1 2 3", "1 2 3 4 0 1 2 3 4", "2 3 4 0 1 2 3 4 0", "3 4 0 1 2 3 4 0 1",
              "4 0 1 2 3 4 0 1 2", "0 1 2 3 4 0 1 2 3", "1 2 3 4 0 1 2 3 4", "2 3 4 0 1 2 3 4 0",
              "3 4 0 1 2 3 4 0 1"},
             {{0, 0}, {4, 4}, {8, 8}}, 3);
}
BENCHMARK(TapMove)->Unit(benchmark::kMicrosecond);

// The annihilator fires over a board where every other tile is a rocket or a bomb; each fires in turn.
void WorstChain(benchmark::State& state) {
    UseRules(true, 10, 10, 5);
    std::vector<std::string> rows;
    const char* kinds[] = {"H", "V", "B"};
    for (int r = 0; r < 10; ++r) {
        std::string line;
        for (int c = 0; c < 10; ++c) {
            line += (c ? " " : "") + std::to_string((r + c) % 5) +
                    (r == 0 && c == 0 ? "A" : kinds[(r * 10 + c) % 3]);
        }
        rows.push_back(line);
    }
    const auto preset = Preset(rows);
    Random::Seed(4);
    for (auto _ : state) {
        state.PauseTiming();
        StartRun();
        MatchCore::FlowHolder flow;
        flow.Init(&preset);
        const MatchCore::TilePtr annihilator = flow.Model()->Tiles(0, 0);
        state.ResumeTiming();
        // The blast state fires a one-tile match of a super element alone.
        flow.SuperHandler()->KillSuper(annihilator);
        benchmark::DoNotOptimize(GameInfo::Score->Value());
    }
}
BENCHMARK(WorstChain)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
