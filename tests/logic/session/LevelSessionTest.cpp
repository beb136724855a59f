#include "logic/session/LevelSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "BoardTokens.h"
#include "ScenarioRunner.h"
#include "logic/audio/AudioPlayer.h"
#include "logic/board/MatchFinder.h"
#include "logic/core/ObjectiveModel.h"
#include "logic/core/RefereeModel.h"
#include "logic/core/RunContext.h"
#include "logic/core/Settings.h"
#include "logic/core/TutorialGate.h"
#include "logic/levels/GameRules.h"
#include "logic/levels/GeneralConfig.h"
#include "logic/levels/Level.h"
#include "logic/session/BoardEventLines.h"
#include "logic/session/SessionTileView.h"
#include "support/BoardFixture.h"

namespace {

class LevelSessionTest : public LogicTest {
protected:
    // A run of a plain level (or of a given board) with its lines recorded in `lines`.
    std::unique_ptr<LevelSession> Start(bool blastRule, std::vector<std::string> rows = {}, int moves = 20,
                                        int tilesAmount = 5, std::vector<int> spawn = {}) {
        Settings::SetGameRules(Scenario::RulesFor(blastRule));
        Scenario::UseWideClamps();
        LevelSession::Setup setup;
        std::shared_ptr<Level> level;
        if (!rows.empty()) {
            std::string error;
            auto board = Scenario::ParseBoard(rows, &error);
            EXPECT_TRUE(board) << error;
            level = Scenario::UseLevel(board->Rows(), board->Columns(), tilesAmount, moves);
            setup.Preset = std::make_shared<const MatchCore::PresetBoard>(*board);
        } else {
            level = Scenario::UseLevel(9, 9, tilesAmount, moves);
        }
        setup.SpawnQueue = std::move(spawn);
        setup.Random = &Random::Game();
        auto session = std::make_unique<LevelSession>(level, Settings::GameRules(), std::move(setup));
        recorder.Follow(*session);
        session->Build();
        session->StartRules();
        session->SetState(GameStates::Started);
        lines.clear();
        return session;
    }

    // An isolated run of the same level, empty until something is restored into it.
    std::unique_ptr<LevelSession> Beside(const LevelSession& original) {
        LevelSession::Setup setup;
        setup.Isolated = true;
        setup.Sounds = false;
        setup.Preset = EmptyBoardOf(original);
        auto sandbox = std::make_unique<LevelSession>(original.PlayedLevel(),
                                                      original.Context().PlayedRules(), std::move(setup));
        sandbox->Build();
        return sandbox;
    }

    static std::shared_ptr<const MatchCore::PresetBoard> EmptyBoardOf(const LevelSession& session) {
        const SessionSnapshot snapshot = session.Snapshot();
        auto board = std::make_shared<MatchCore::PresetBoard>();
        for (int r = 0; r < snapshot.Rows; ++r) {
            auto& row = board->Cells.emplace_back();
            for (int c = 0; c < snapshot.Columns; ++c) {
                row.push_back({(*snapshot.Cells)[static_cast<size_t>(r * snapshot.Columns + c)], -1, 0});
            }
        }
        return board;
    }

    // A fixed way of playing on: tap the centre of the largest plain group (or three tiles of the
    // most common id), then let a little time pass, so later taps land while earlier moves resolve.
    static void PlayOn(LevelSession& session, int steps, std::vector<std::string>& out) {
        for (int step = 0; step < steps && !session.IsOver(); ++step) {
            MatchCore::GridModel& model = session.Model();
            if (session.BlastRule()) {
                auto groups = session.Flow().Finder()->FindAll(2);
                std::stable_sort(groups.begin(), groups.end(),
                                 [](const auto& a, const auto& b) { return a.Count() > b.Count(); });
                if (!groups.empty()) {
                    const auto& centre = groups.front().Center();
                    out.push_back("tap " + std::to_string(centre->Row()) + " " +
                                  std::to_string(centre->Column()));
                    session.Tap(centre->Row(), centre->Column());
                }
            } else {
                std::vector<std::vector<std::pair<int, int>>> byId(6);
                for (int r = 0; r < model.Rows(); ++r) {
                    for (int c = 0; c < model.Columns(); ++c) {
                        if (const auto& tile = model.Tiles(r, c)) {
                            byId[static_cast<size_t>(tile->Id())].emplace_back(r, c);
                        }
                    }
                }
                const auto& most =
                    *std::max_element(byId.begin(), byId.end(),
                                      [](const auto& a, const auto& b) { return a.size() < b.size(); });
                for (size_t i = 0; i < 3 && i < most.size(); ++i) {
                    session.Tap(most[i].first, most[i].second);
                }
            }
            session.Advance(0.1 * (step % 4));
            out.push_back("board" + Scenario::BoardLine(model) + " score " + std::to_string(session.Score()) +
                          " moves " + std::to_string(session.Moves()));
        }
        session.RunOut();
        out.push_back("end " + std::to_string(static_cast<int>(session.Result())) + " at " +
                      std::to_string(session.Time()));
    }

    std::vector<std::string> lines;
    BoardEventLines recorder{[this](const std::string& line) { lines.push_back(line); }};
};

TEST_F(LevelSessionTest, WinIsCheckedASecondAfterTheAfterMatchStepAndLossTwoAndAHalfAfterAMove) {
    struct Case {
        const char* name;
        std::vector<std::string> board;
        int moves;
        LevelSession::Outcome outcome;
        double decidedAt;
    } cases[] = {
        // Objectives of ten tiles per id: two plain tiles collect nothing near that.
        {"last move, objectives open", {"0 0 1", "2 3 4"}, 1, LevelSession::Outcome::Lost, 2.5},
        {"moves left", {"0 0 1", "2 3 4"}, 5, LevelSession::Outcome::Playing, -1},
    };
    for (const Case& c : cases) {
        auto session = Start(true, c.board, c.moves, 5, std::vector<int>(6, 4));
        ASSERT_TRUE(session->Tap(0, 0)) << c.name;
        double decided = -1;
        while (!session->IsOver() && session->JumpToNextPending()) {
            if (session->IsOver()) {
                decided = session->Time();
            }
        }
        EXPECT_EQ(session->Result(), c.outcome) << c.name;
        EXPECT_NEAR(decided, c.decidedAt, 1e-9) << c.name;
    }

    // A level without objectives is won by the first check: the win check after the first batch.
    {
        GeneralConfig config = Settings::GeneralConfig();
        config.UniqueTilesAmount = ClampedInt{0, 6};
        Settings::SetGeneralConfig(config);
        LevelConfigEntity entity;
        entity.Rows = 2;
        entity.Columns = 3;
        entity.TilesAmount = 0;  // no ids, so no objectives
        entity.Moves = 5;
        const auto level =
            std::make_shared<Level>(std::make_shared<const LevelConfigEntity>(entity), nullptr);
        std::string error;
        LevelSession::Setup setup;
        setup.Preset =
            std::make_shared<const MatchCore::PresetBoard>(*Scenario::ParseBoard({"0 0 1", "2 3 4"}, &error));
        setup.SpawnQueue = {4, 4};
        setup.Random = &Random::Game();
        LevelSession session(level, Settings::GameRules(), setup);
        session.Build();
        session.StartRules();
        session.SetState(GameStates::Started);
        ASSERT_TRUE(session.Tap(0, 0));
        std::vector<double> times;
        while (!session.IsOver() && session.JumpToNextPending()) {
            times.push_back(session.Time());
        }
        // Views at once, the fall 0.2 s later, the win check 1.0 s after the views step.
        EXPECT_EQ(times, (std::vector<double>{0.0, 0.2, 1.0}));
        EXPECT_EQ(session.Result(), LevelSession::Outcome::Won);
    }
}

TEST_F(LevelSessionTest, TheRunCountsTheRemovedTilesAtTheViewsStepWhetherOrNotAViewIsShown) {
    for (const bool viewGone : {false, true}) {
        auto session = Start(true, {"0 0 0 1", "2 3 4 1"}, 5, 5, std::vector<int>(6, 4));
        auto collected = [&session] {
            for (const auto& objective : *session->Objectives().TargetModels) {
                if (objective->Id == 0) {
                    return objective->CurrentAmount();
                }
            }
            return -1;
        };
        if (viewGone) {
            session->ViewAt(0, 1)->SwitchOff();  // a tile with no view to play its leaving
        }
        ASSERT_TRUE(session->Tap(0, 0));
        EXPECT_EQ(collected(), 0) << viewGone;  // not before the views step
        ASSERT_TRUE(session->JumpToNextPending());
        EXPECT_EQ(collected(), 3) << viewGone;
        EXPECT_EQ(session->ViewAt(0, 0), nullptr) << viewGone;  // the views of the taken tiles went
        EXPECT_EQ(session->ViewAt(0, 2), nullptr) << viewGone;
        session->Settle();
        EXPECT_EQ(collected(), 3) << viewGone;
    }
}

TEST_F(LevelSessionTest, ATapOnACellPassesTheGatesOfAViewsClick) {
    auto session = Start(true, {"0 0 1", "2 3 4"}, 3, 5, std::vector<int>(12, 4));
    struct Case {
        const char* name;
        GameStates state;
        bool gate;
        int gateRow;
        int moves;
        bool fires;
        bool groupLit = false;  // the gate takes the pair in row 0 besides its tile
    } cases[] = {
        {"preparing", GameStates::Preparing, false, 0, 3, false},
        {"paused", GameStates::Paused, false, 0, 3, false},
        {"no moves left", GameStates::Started, false, 0, 0, false},
        {"tutorial, another tile", GameStates::Tutorial, true, 1, 3, false},
        {"tutorial, its tile", GameStates::Tutorial, true, 0, 3, true},
        {"tutorial, another tile of its group", GameStates::Tutorial, true, 1, 3, true, true},
        {"started", GameStates::Started, false, 0, 3, true},
    };
    for (const Case& c : cases) {
        session = Start(true, {"0 0 1", "2 3 4"}, c.moves, 5, std::vector<int>(12, 4));
        session->SetState(c.state);
        if (c.gate) {
            session->Context().Gate.isActive = true;
            session->Context().Gate.tile = session->Model().Tiles(c.gateRow, c.gateRow == 0 ? 1 : 0);
        }
        if (c.groupLit) {
            session->Context().Gate.group = {session->Model().Tiles(0, 0), session->Model().Tiles(0, 1)};
        }
        lines.clear();
        EXPECT_TRUE(session->Tap(0, 1)) << c.name;  // a view is shown there in every case
        const bool fired = std::find(lines.begin(), lines.end(), "matches 1 2") != lines.end();
        EXPECT_EQ(fired, c.fires) << c.name;
    }
    // An empty cell shows no view.
    session = Start(true, {"0 0 .", "2 3 4"}, 3);
    EXPECT_FALSE(session->Tap(0, 2));
}

TEST_F(LevelSessionTest, ARestoredSnapshotPlaysOnExactlyAsTheOriginal) {
    struct Case {
        const char* name;
        bool blastRule;
        int movesBefore;   // moves played before the snapshot
        int tapsIntoMove;  // tap-rule taps of the next move made before the snapshot
    } cases[] = {
        {"blast, mid-move", true, 3, 0},
        {"blast, at the start", true, 0, 0},
        {"blast, the last move just made", true, 11, 0},
        {"tap rule, two tiles selected", false, 2, 2},
    };
    for (const Case& c : cases) {
        Random::Seed(20240601);
        auto original = Start(c.blastRule, {}, 12);
        std::vector<std::string> ignored;
        PlayOn(*original, c.movesBefore, ignored);
        // Into the next move: the batch is resolved but its steps still wait (or half a selection).
        if (c.blastRule && c.movesBefore > 0) {
            auto groups = original->Flow().Finder()->FindAll(2);
            ASSERT_FALSE(groups.empty());
            original->Tap(groups.front().Tiles[0]->Row(), groups.front().Tiles[0]->Column());
            ASSERT_FALSE(original->IsAtRest()) << c.name;
        }
        const int movesLeft = original->Moves();
        for (int tap = 0, found = 0; found < c.tapsIntoMove && tap < 81; ++tap) {
            const auto& tile = original->Model().Tiles(tap / 9, tap % 9);
            if (tile && tile->Id() == original->Model().Tiles(0, 0)->Id()) {
                original->Tap(tap / 9, tap % 9);
                ++found;
            }
        }
        const SessionSnapshot saved = original->Snapshot();

        // Joined now, the recorder hears each event after the board logic, as it will after a restore.
        recorder.Follow(*original);
        lines.clear();
        std::vector<std::string> expected;
        PlayOn(*original, 30, expected);
        const std::vector<std::string> expectedLines = lines;

        // Into a run beside it, and back into the original itself.
        auto beside = Beside(*original);
        for (LevelSession* target : {beside.get(), original.get()}) {
            ASSERT_TRUE(target->Restore(saved)) << c.name;
            recorder.Follow(*target);
            lines.clear();
            std::vector<std::string> replayed;
            PlayOn(*target, 30, replayed);
            EXPECT_EQ(replayed, expected) << c.name;
            EXPECT_EQ(lines, expectedLines) << c.name;
        }
        if (movesLeft == 0) {
            // Only the lose check still pending at the snapshot can end this run.
            EXPECT_EQ(original->Result(), LevelSession::Outcome::Lost) << c.name;
        }
    }
}

// A run reset after a game of another seed plays a seed exactly as a run built for it: the same
// board, taps, event lines, score and end time.
TEST_F(LevelSessionTest, AResetRunPlaysASeedAsARunBuiltForIt) {
    struct Case {
        const char* name;
        bool blastRule;
        int stepsBefore;  // steps of the earlier game, which may end mid-move or lost
    } cases[] = {
        {"blast, the earlier game played out", true, 40},
        {"blast, reset mid-move", true, 3},
        {"tap rule, reset with a selection", false, 2},
    };
    for (const Case& c : cases) {
        auto play = [&](LevelSession& run) {
            std::vector<std::string> out;
            PlayOn(run, 30, out);
            out.insert(out.end(), lines.begin(), lines.end());
            return out;
        };
        Random::Seed(77);
        const std::vector<std::string> expected = play(*Start(c.blastRule, {}, 12));

        Random::Seed(5);
        auto reused = Start(c.blastRule, {}, 12);
        std::vector<std::string> ignored;
        PlayOn(*reused, c.stepsBefore, ignored);
        if (!c.blastRule) {
            reused->Tap(0, 0);
        }
        Random::Seed(77);
        ASSERT_TRUE(reused->Reset()) << c.name;
        EXPECT_EQ(reused->Result(), LevelSession::Outcome::Playing) << c.name;
        EXPECT_EQ(reused->Time(), 0.0) << c.name;
        reused->StartRules();
        reused->SetState(GameStates::Started);
        lines.clear();
        EXPECT_EQ(play(*reused), expected) << c.name;
    }

    // A run of a given board has no first board to draw again.
    auto preset = Start(true, {"1 2", "2 1"});
    EXPECT_FALSE(preset->Reset());
}

// A removed tile's view is found by the slot its tile keeps and sent off, and a new tile takes a
// switched-off view: after moves, a restore and a reset every tile is shown by a live view of its own.
TEST_F(LevelSessionTest, EveryTileIsShownByAViewOfItsOwnAfterMovesARestoreAndAReset) {
    auto misshown = [](const LevelSession& run) {
        int wrong = 0;
        const MatchCore::GridModel& model = run.Model();
        for (int row = 0; row < model.Rows(); ++row) {
            for (int column = 0; column < model.Columns(); ++column) {
                if (const auto& tile = model.Tiles(row, column)) {
                    const SessionTileView* view = run.ViewAt(row, column);
                    wrong += !view || view->TileData() != tile ? 1 : 0;
                }
            }
        }
        return wrong;
    };
    for (const bool blastRule : {true, false}) {
        Random::Seed(31);
        auto run = Start(blastRule, {}, 20);
        std::vector<std::string> ignored;
        for (int move = 0; move < 8; ++move) {
            PlayOn(*run, 1, ignored);
            EXPECT_EQ(misshown(*run), 0) << blastRule << " move " << move;
        }
        const SessionSnapshot saved = run->Snapshot();
        PlayOn(*run, 3, ignored);
        ASSERT_TRUE(run->Restore(saved));
        PlayOn(*run, 1, ignored);
        EXPECT_EQ(misshown(*run), 0) << blastRule << " restored";
        ASSERT_TRUE(run->Reset());
        run->StartRules();
        run->SetState(GameStates::Started);
        PlayOn(*run, 1, ignored);
        EXPECT_EQ(misshown(*run), 0) << blastRule << " reset";
    }
}

// Each run owns its hubs, clock and game random source, so runs worked on in turn, or at once on
// two threads, play their seeds exactly as each plays alone.
TEST_F(LevelSessionTest, RunsSideBySidePlayTheirSeedsAsEachAlone) {
    for (const bool blastRule : {true, false}) {
        Settings::SetGameRules(Scenario::RulesFor(blastRule));
        Scenario::UseWideClamps();
        const auto level = Scenario::UseLevel(9, 9, 5, 20);
        auto start = [&level](std::uint32_t seed) {
            LevelSession::Setup setup;
            setup.Isolated = true;
            setup.Sounds = false;
            setup.Seed = seed;
            auto run = std::make_unique<LevelSession>(level, Settings::GameRules(), std::move(setup));
            run->Build();
            run->StartRules();
            run->SetState(GameStates::Started);
            return run;
        };
        constexpr int Steps = 25;
        auto alone = [&start](std::uint32_t seed) {
            std::vector<std::string> out;
            auto run = start(seed);
            for (int step = 0; step < Steps; ++step) {
                PlayOn(*run, 1, out);
            }
            return out;
        };
        const std::vector<std::string> alone1 = alone(1);
        const std::vector<std::string> alone2 = alone(2);
        EXPECT_NE(alone1, alone2) << blastRule;

        std::vector<std::string> beside1, beside2;
        auto first = start(1);
        auto second = start(2);
        for (int step = 0; step < Steps; ++step) {
            PlayOn(*first, 1, beside1);
            PlayOn(*second, 1, beside2);
        }
        EXPECT_EQ(beside1, alone1) << blastRule;
        EXPECT_EQ(beside2, alone2) << blastRule;

        std::vector<std::string> threaded1, threaded2;
        std::thread one([&] { threaded1 = alone(1); });
        std::thread two([&] { threaded2 = alone(2); });
        one.join();
        two.join();
        EXPECT_EQ(threaded1, alone1) << blastRule;
        EXPECT_EQ(threaded2, alone2) << blastRule;
    }
}

// A run's sound requests and board geometry are its own: taps on one run beside another are heard on
// its own hub only (the game's hub hears nothing of runs no scene passes on), and each keeps its size.
TEST_F(LevelSessionTest, RunsSideBySideKeepTheirOwnSoundRequestsAndGeometry) {
    Settings::SetGameRules(Scenario::RulesFor(true));
    Scenario::UseWideClamps();
    struct Case {
        int rows;
        int columns;
        int taps;
    };
    const Case cases[] = {{9, 9, 3}, {6, 7, 1}};
    std::vector<std::unique_ptr<LevelSession>> runs;
    std::vector<int> heard(std::size(cases), 0);
    int gameHeard = 0;
    SubscriptionSet listening;
    listening.Add(AudioPlayer::Game().OnSoundPlayEvent, [&gameHeard](const SoundEvent&) { ++gameHeard; });
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto level = Scenario::UseLevel(cases[i].rows, cases[i].columns, 5, 20);
        LevelSession::Setup setup;
        setup.Isolated = true;
        setup.Seed = static_cast<std::uint32_t>(i + 1);
        runs.push_back(std::make_unique<LevelSession>(level, Settings::GameRules(), std::move(setup)));
        runs.back()->Build();
        runs.back()->StartRules();
        runs.back()->SetState(GameStates::Started);
        listening.Add(runs.back()->Context().Sounds.OnSoundPlayEvent, [&heard, i](const SoundEvent& sound) {
            heard[i] += sound == SoundEvent::TileTap ? 1 : 0;
        });
    }
    for (size_t i = 0; i < std::size(cases); ++i) {
        for (int tap = 0; tap < cases[i].taps; ++tap) {
            ASSERT_TRUE(runs[i]->Tap(cases[i].rows - 1, tap));
            runs[i]->Settle();
        }
    }
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(heard[i], cases[i].taps) << i;
        EXPECT_EQ(runs[i]->Context().Geometry.Rows(), cases[i].rows) << i;
        EXPECT_EQ(runs[i]->Context().Geometry.Columns(), cases[i].columns) << i;
    }
    EXPECT_EQ(gameHeard, 0);
}

TEST_F(LevelSessionTest, AnIsolatedRunLeavesTheRunInPlaceUntouched) {
    auto game = Start(true, {}, 10);
    game->Tap(4, 4);
    const auto matches = game->Context().Events.Matches;
    const Platform::Clock* clock = &game->Context().GameClock();
    const double time = clock->Time();
    const size_t pending = clock->PendingCount();
    const std::uint32_t nextDraw = [] {
        const auto state = Random::SaveState();
        const std::uint32_t draw = Random::Next();
        Random::RestoreState(state);
        return draw;
    }();
    game->Context().Gate.isActive = true;
    game->Context().Gate.tile = game->Model().Tiles(0, 0);
    lines.clear();

    auto beside = Beside(*game);
    ASSERT_TRUE(beside->Restore(game->Snapshot()));
    beside->SetState(GameStates::Started);
    std::vector<std::string> ignored;
    PlayOn(*beside, 5, ignored);

    EXPECT_TRUE(lines.empty());  // the recorder follows the game's run only
    EXPECT_EQ(game->Context().Events.Matches, matches);
    EXPECT_EQ(game->Context().Container.Session, game.get());
    EXPECT_EQ(game->Context().Container.Model, &game->Model());
    EXPECT_EQ(clock->Time(), time);
    EXPECT_EQ(clock->PendingCount(), pending);
    EXPECT_EQ(Random::Next(), nextDraw);
    EXPECT_TRUE(game->Context().Gate.isActive);
    EXPECT_EQ(game->Context().Gate.tile, game->Model().Tiles(0, 0));
    EXPECT_GT(beside->Score(), game->Score());
}

TEST_F(LevelSessionTest, ASnapshotOfAnotherBoardIsRefused) {
    auto small = Start(true, {"0 0 1", "2 3 4"});
    const SessionSnapshot fromSmall = small->Snapshot();
    auto big = Start(true, {}, 10);
    const std::string before = Scenario::BoardLine(big->Model());
    EXPECT_FALSE(big->Restore(fromSmall));
    EXPECT_EQ(Scenario::BoardLine(big->Model()), before);
    EXPECT_TRUE(log.Sink().Contains(Platform::LogLevel::Error,
                                    "LevelSession: the saved run is of another board; nothing was restored"));
}

}  // namespace
