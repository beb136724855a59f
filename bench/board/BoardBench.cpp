// Board logic figures: the first board of a level, one blast tap, whole moves of both rules, the
// after-match step alone, and the worst chain (an annihilator on a full 10 x 10 board where every
// tile carries a super element).
//
// Each iteration prepares untimed (a board put in place, its views bound, or a fresh run) and times
// only the call the benchmark names, with the steady clock (UseManualTime); no teardown is timed.
// No PauseTiming/ResumeTiming: one pair of them costs more than a tap.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <random>

#include "BoardTokens.h"
#include "ScenarioRunner.h"
#include "logic/audio/AudioPlayer.h"
#include "logic/board/TileFactory.h"
#include "logic/board/super/SuperElementFactory.h"
#include "logic/core/GameInfo.h"
#include "logic/core/RunContext.h"
#include "logic/core/Settings.h"
#include "logic/levels/GameRules.h"
#include "logic/presentation/TileView.h"
#include "logic/session/FlowHolder.h"
#include "platform/services/Clock.h"
#include "platform/services/Log.h"
#include "platform/services/Random.h"

namespace {

class NullSink : public Platform::LogSink {
public:
    void Write(Platform::LogLevel, std::string_view) override {}
};

// The rules and a plain level of this size; returns the level.
std::shared_ptr<Level> UseRules(bool blast, int rows, int columns, int tilesAmount) {
    static const bool quiet = (Log::SetSink(std::make_shared<NullSink>()), true);
    (void)quiet;
    Scenario::UseWideClamps();
    Settings::SetGameRules(Scenario::RulesFor(blast));
    return Scenario::UseLevel(rows, columns, tilesAmount, 99);
}

// A fresh run context playing `level` under the rules in use, on the thread's clock and source.
void Plays(RunContext& run, const std::shared_ptr<Level>& level) {
    run.Level = level;
    run.Rules = &Settings::GameRules();
    run.UseTime(&Platform::GameClock(), &Random::Game());
}

// A run starts at time 0 of the game clock (a run built on its own context keeps to the thread's).
void StartRun() {
    Platform::GameClock().Reset();
}

// Runs `timed` once and records its wall time as this iteration's time. Kept out of line so that
// callgrind can count exactly its instructions (--toggle-collect='*TimeOnce*').
template <typename F>
[[gnu::noinline]] void TimeOnce(benchmark::State& state, F&& timed) {
    const auto start = std::chrono::steady_clock::now();
    timed();
    const auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
}

// A board with every cell ordinary and no tile: composing on it places nothing.
MatchCore::PresetBoard EmptyBoard(int rows, int columns) {
    MatchCore::PresetBoard board;
    board.Cells.assign(static_cast<size_t>(rows),
                       std::vector<MatchCore::PresetBoard::Cell>(static_cast<size_t>(columns)));
    return board;
}

// The first board of a square level of five tile ids: FlowHolder::Init composes the logic and
// generates the board (50 passes on a grid of ids). The teardown of the run is not timed.
void FirstBoard(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    const auto level = UseRules(true, size, size, 5);
    Random::Seed(1);
    for (auto _ : state) {
        StartRun();
        RunContext run;
        Plays(run, level);
        MatchCore::FlowHolder flow(run);
        TimeOnce(state, [&] { flow.Init(); });
        benchmark::DoNotOptimize(flow.Model());
    }
}
BENCHMARK(FirstBoard)->Arg(9)->Arg(10)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The same first board the slow way, for comparison: the 50 passes through tile objects, the
// checker's groups and the match handler (FlowHolder::GenerateWithoutMatchesByPasses), on a
// composed, empty board.
void FirstBoardByPasses(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    const auto level = UseRules(true, size, size, 5);
    const auto empty = EmptyBoard(size, size);
    Random::Seed(1);
    for (auto _ : state) {
        StartRun();
        RunContext run;
        Plays(run, level);
        MatchCore::FlowHolder flow(run);
        flow.Init(&empty);
        run.Info.GridState->SetValue(GridStates::Preparing);
        TimeOnce(state, [&] { flow.GenerateWithoutMatchesByPasses(); });
        benchmark::DoNotOptimize(flow.Model());
    }
}
BENCHMARK(FirstBoardByPasses)->Arg(10)->UseManualTime()->Unit(benchmark::kMicrosecond);

MatchCore::PresetBoard Preset(const std::vector<std::string>& rows) {
    std::string error;
    return *Scenario::ParseBoard(rows, &error);
}

// First boards of a 10 x 10 level of five ids (seeds 1 to `count`), each with the centre of its
// largest group, where the simple player taps.
struct TapBoard {
    MatchCore::PresetBoard Board;
    int Row = 0;
    int Column = 0;
    int GroupSize = 0;
};

std::vector<TapBoard> FirstBoardsAndTheirLargestGroups(int count) {
    const auto level = UseRules(true, 10, 10, 5);
    std::vector<TapBoard> boards;
    for (int seed = 1; seed <= count; ++seed) {
        StartRun();
        Random::Seed(static_cast<unsigned>(seed));
        RunContext run;
        Plays(run, level);
        MatchCore::FlowHolder flow(run);
        flow.Init();
        const auto* model = flow.Model();
        TapBoard& board = boards.emplace_back();
        board.Board = EmptyBoard(model->Rows(), model->Columns());
        for (int row = 0; row < model->Rows(); ++row) {
            for (int column = 0; column < model->Columns(); ++column) {
                board.Board.Cells[static_cast<size_t>(row)][static_cast<size_t>(column)].TileId =
                    model->Tiles(row, column)->Id();
            }
        }
        for (const auto& match : flow.Finder()->FindAll(2)) {
            if (match.Count() > board.GroupSize) {
                board.GroupSize = match.Count();
                board.Row = match.Center()->Row();
                board.Column = match.Center()->Column();
            }
        }
    }
    return boards;
}

const std::vector<TapBoard>& TapBoards() {
    static const std::vector<TapBoard> boards = FirstBoardsAndTheirLargestGroups(64);
    return boards;
}

std::string GroupsLabel(const std::vector<TapBoard>& boards) {
    int tiles = 0;
    int supers = 0;
    for (const auto& board : boards) {
        tiles += board.GroupSize;
        supers += board.GroupSize >= 5 ? 1 : 0;
    }
    char text[96];
    std::snprintf(text, sizeof text, "%zu boards, mean group %.1f, %d leave a super element", boards.size(),
                  static_cast<double>(tiles) / static_cast<double>(boards.size()), supers);
    return text;
}

// A tile view that only takes taps: no drawing and no event lines, so the figures are the board
// logic's. Its click is the scenario view's: the tap sound request, then the selection.
class TapOnlyView : public TileView {
public:
    TapOnlyView(RunContext& run, bool tapRule) : TileView(run), tapRule(tapRule) {}

    void Bind(const MatchCore::TilePtr& tile) {
        OnDisabled();
        OnEnabled();
        Init(nullptr, tile);
    }

    void OnClick() override {
        RunContext& run = *Run();
        if (tapRule && selected) {
            Highlight(false);
            run.Sounds.PlaySound(SoundEvent::TileTap);
            run.Events.TileDeselected->Invoke(this);
            return;
        }
        Highlight(tapRule);
        run.Sounds.PlaySound(SoundEvent::TileTap);
        run.Events.TileSelected->Invoke(this);
    }
    void Highlight(bool state) override { selected = state; }
    void PlayMoveToPositionAnimation() override {}
    void PlayCrushAnimation() override {}
    void PlayFlyAnimation(const Platform::Vec3&) override {}
    void PlaySuperElementCreationAnimation() override {}
    void PlaySuperElementExplosionAnimation() override {}

private:
    bool tapRule;
    bool selected = false;
};

// One run of the board logic in play, kept across iterations as in a level: each iteration lets the
// last move's stages finish, puts a board back and binds a view to each tile to tap (all untimed),
// so the timed taps meet warm buffers, as every tap after a level's first does.
class BoardInPlay {
public:
    BoardInPlay(bool blast, int rows, int columns) {
        Plays(run, UseRules(blast, rows, columns, 5));
        StartRun();
        const auto empty = EmptyBoard(rows, columns);
        flow.Init(&empty);
        run.Info.GameState->SetValue(GameStates::Started);
        blastRule = blast;
    }
    ~BoardInPlay() {
        for (auto& view : views) {
            view->OnDisabled();
        }
    }
    BoardInPlay(const BoardInPlay&) = delete;
    BoardInPlay& operator=(const BoardInPlay&) = delete;

    void Place(const MatchCore::PresetBoard& preset, const std::vector<std::pair<int, int>>& taps) {
        RunStages();
        MatchCore::GridModel* model = flow.Model();
        for (int row = 0; row < preset.Rows(); ++row) {
            for (int column = 0; column < preset.Columns(); ++column) {
                const auto& cell = preset.Cells[static_cast<size_t>(row)][static_cast<size_t>(column)];
                MatchCore::TilePtr tile;
                if (cell.TileId >= 0) {
                    tile = MatchCore::NewTile(cell.TileId, row, column);
                    if (cell.SuperType != 0) {
                        tile->SetSuperElement(SuperElements::MakeSuperElement(
                            static_cast<SuperElements::SuperElementType>(cell.SuperType), model));
                    }
                }
                model->SetTile(row, column, std::move(tile));
            }
        }
        while (views.size() < taps.size()) {
            views.push_back(std::make_unique<TapOnlyView>(run, !blastRule));
        }
        for (size_t i = 0; i < taps.size(); ++i) {
            views[i]->Bind(model->Tiles(taps[i].first, taps[i].second));
        }
        tapping = taps.size();
        run.Info.Moves->SetValue(50);
    }

    void Tap() {
        for (size_t i = 0; i < tapping; ++i) {
            views[i]->Click();
        }
    }
    // The first stage is due within 0.25 s of game time, the second within 0.4 s of the first.
    static void RunStages() {
        Platform::GameClock().BeginFrame(0.25);
        Platform::GameClock().BeginFrame(0.4);
    }

    RunContext& Run() { return run; }

private:
    RunContext run;
    MatchCore::FlowHolder flow{run};
    std::vector<std::unique_ptr<TapOnlyView>> views;
    size_t tapping = 0;
    bool blastRule = true;
};

// The 64 first boards in turn, each tapped at the centre of its largest group; `timeStages` says
// what is timed, the tap or the two after-match stages that follow it.
void TapBoardsInTurn(benchmark::State& state, unsigned seed, bool timeStages) {
    const auto& boards = TapBoards();
    BoardInPlay play(true, 10, 10);
    Random::Seed(seed);
    size_t next = 0;
    for (auto _ : state) {
        const TapBoard& board = boards[next++ % boards.size()];
        play.Place(board.Board, {{board.Row, board.Column}});
        if (timeStages) {
            play.Tap();
            TimeOnce(state, [] { BoardInPlay::RunStages(); });
        } else {
            TimeOnce(state, [&] { play.Tap(); });
        }
    }
    state.SetLabel(GroupsLabel(boards));
}

// One blast tap on a 10 x 10 board of five ids, up to the after-match step: the click, the group
// found, a super element made when the group is large enough, every removal carried out, the
// after-match step scheduled and the move taken. The stages themselves are not timed.
void BlastTap(benchmark::State& state) {
    TapBoardsInTurn(state, 2, false);
}
BENCHMARK(BlastTap)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The after-match step of those taps alone: views told, fall, refill, shuffle check, move notice.
void AfterMatchStep(benchmark::State& state) {
    TapBoardsInTurn(state, 3, true);
}
BENCHMARK(AfterMatchStep)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Random boards of a 10 x 10 level of five ids (uniform ids, drawn by a fixed generator of their
// own), each with a random cell that has an equal neighbour: the tap of a group of two or more.
std::vector<TapBoard> RandomBoards(int count) {
    std::mt19937 draw(2026);
    std::uniform_int_distribution<int> id(0, 4);
    std::uniform_int_distribution<int> cell(0, 9);
    std::vector<TapBoard> boards;
    for (int n = 0; n < count; ++n) {
        TapBoard& board = boards.emplace_back();
        board.Board = EmptyBoard(10, 10);
        auto at = [&](int r, int c) -> int& {
            return board.Board.Cells[static_cast<size_t>(r)][static_cast<size_t>(c)].TileId;
        };
        for (int r = 0; r < 10; ++r) {
            for (int c = 0; c < 10; ++c) {
                at(r, c) = id(draw);
            }
        }
        for (;;) {
            const int r = cell(draw);
            const int c = cell(draw);
            if ((c + 1 < 10 && at(r, c + 1) == at(r, c)) || (c > 0 && at(r, c - 1) == at(r, c)) ||
                (r + 1 < 10 && at(r + 1, c) == at(r, c)) || (r > 0 && at(r - 1, c) == at(r, c))) {
                board.Row = r;
                board.Column = c;
                break;
            }
        }
    }
    return boards;
}

// A blast tap and its whole after-match step on 2,000 random boards in turn: the click, the group,
// the removals, the views told, the columns' fall, the refill, the shuffle check and the move notice.
void BlastTapFallRefill(benchmark::State& state) {
    static const std::vector<TapBoard> boards = RandomBoards(2000);
    BoardInPlay play(true, 10, 10);
    Random::Seed(4);
    size_t next = 0;
    for (auto _ : state) {
        const TapBoard& board = boards[next++ % boards.size()];
        play.Place(board.Board, {{board.Row, board.Column}});
        TimeOnce(state, [&] {
            play.Tap();
            BoardInPlay::RunStages();
        });
    }
}
BENCHMARK(BlastTapFallRefill)->UseManualTime()->Unit(benchmark::kMicrosecond);

// One whole move on a preset 9 x 9 board: the taps of the rule, the removals, and both timed stages.
void PlayMove(benchmark::State& state, bool blast, const std::vector<std::string>& rows,
              const std::vector<std::pair<int, int>>& taps, unsigned seed) {
    const auto preset = Preset(rows);
    BoardInPlay play(blast, 9, 9);
    Random::Seed(seed);
    for (auto _ : state) {
        play.Place(preset, taps);
        const int score = play.Run().Info.Score->Value();
        TimeOnce(state, [&] {
            play.Tap();
            BoardInPlay::RunStages();
        });
        if (play.Run().Info.Score->Value() == score) {
            state.SkipWithError("the taps matched nothing");
            break;
        }
    }
}

// A blast move: a group of five in an L (it leaves a rocket).
void BlastMove(benchmark::State& state) {
    PlayMove(state, true,
             {"0 1 2 3 4 0 1 2 3", "1 2 3 4 0 1 2 3 4", "2 3 4 0 1 2 3 4 0", "3 4 0 1 1 1 4 0 1",
              "4 0 1 2 1 4 0 1 2", "0 1 2 3 1 0 1 2 3", "1 2 3 4 0 1 2 3 4", "2 3 4 0 1 2 3 4 0",
              "3 4 0 1 2 3 4 0 1"},
             {{3, 4}}, 2);
}
BENCHMARK(BlastMove)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A tap-rule move: three taps on tiles of id 0.
void TapMove(benchmark::State& state) {
    PlayMove(state, false,
             {"0 1 2 3 4 0 1 2 3", "1 2 3 4 0 1 2 3 4", "2 3 4 0 1 2 3 4 0", "3 4 0 1 2 3 4 0 1",
              "4 0 1 2 3 4 0 1 2", "0 1 2 3 4 0 1 2 3", "1 2 3 4 0 1 2 3 4", "2 3 4 0 1 2 3 4 0",
              "3 4 0 1 2 3 4 0 1"},
             {{0, 0}, {4, 1}, {8, 2}}, 3);
}
BENCHMARK(TapMove)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The annihilator fires over a board where every other tile is a rocket or a bomb; each fires in turn.
void WorstChain(benchmark::State& state) {
    const auto level = UseRules(true, 10, 10, 5);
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
        StartRun();
        RunContext run;
        Plays(run, level);
        MatchCore::FlowHolder flow(run);
        flow.Init(&preset);
        const MatchCore::TilePtr annihilator = flow.Model()->Tiles(0, 0);
        // The blast state fires a one-tile match of a super element alone.
        TimeOnce(state, [&] { flow.SuperHandler()->KillSuper(run, annihilator); });
        benchmark::DoNotOptimize(run.Info.Score->Value());
    }
}
BENCHMARK(WorstChain)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
