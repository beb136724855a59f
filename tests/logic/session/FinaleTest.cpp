/*
 * Checks the bonus after a win, in which each move left fires one rocket along a row or column.
 * The first test calls PlayFinale directly and works out every rocket's cells, score and moves
 * again from the board. The session tests play a whole run to its win, then either watch the
 * finale or skip it. Both ways must end with the same score and no moves left, because the whole
 * result is known once the win is decided.
 */
#include "logic/session/Finale.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoardTokens.h"
#include "ScenarioRunner.h"
#include "logic/core/GameEvents.h"
#include "logic/core/RunContext.h"
#include "logic/core/Settings.h"
#include "logic/levels/GeneralConfig.h"
#include "logic/levels/Level.h"
#include "logic/session/BoardEventLines.h"
#include "logic/session/LevelSession.h"
#include "support/BoardFixture.h"

namespace {

using FinaleTest = LogicTest;

TEST_F(FinaleTest, EachMoveLeftFiresOneRocketThatClearsTheTilesOfItsLine) {
    struct Case {
        const char* name;
        std::vector<std::string> board;
        int moves;
    } cases[] = {
        {"full 3 x 4", {"0 1 2 0", "1 2 0 1", "2 0 1 2"}, 6},
        {"blocks and holes", {"# 1 2 #", "1 . 0 1", "2 0 # 2"}, 9},
        {"glass counts as any cell", {"g0 1", "2 g1"}, 3},
        {"no moves left", {"0 1", "1 0"}, 0},
        {"no tiles", {"# .", ". #"}, 4},
    };
    for (const Case& c : cases) {
        auto model = ModelFromTokens(c.board);
        // Stands in for the source of new tile ids: it hands out 0 to 5 in turn, and its count
        // tells how many were asked for.
        int draws = 0;
        RandomSource random;
        random.Seed(7);
        const FinaleResult result = PlayFinale(*model, c.moves, 40, random, [&draws] { return draws++ % 6; });

        bool anyTile = false;
        for (int r = 0; r < model->Rows(); ++r) {
            for (int col = 0; col < model->Columns(); ++col) {
                anyTile = anyTile || model->Tiles(r, col) != nullptr;
            }
        }
        // A rocket needs a tile to start from, so a board without tiles gets none, even with 4
        // moves left.
        const size_t rockets = anyTile ? static_cast<size_t>(c.moves) : 0u;
        ASSERT_EQ(result.Rockets.size(), rockets) << c.name;
        EXPECT_EQ(result.StartScore, 40) << c.name;
        int score = 40;
        int cleared = 0;
        for (size_t i = 0; i < result.Rockets.size(); ++i) {
            const FinaleRocket& rocket = result.Rockets[i];
            // PlayFinale leaves the model unchanged, so later rockets too can be checked against
            // the same cells.
            EXPECT_TRUE(model->Tiles(rocket.Row, rocket.Column)) << c.name << " rocket " << i;
            // Exactly the tile cells of its row or column, in order.
            std::vector<std::pair<int, int>> line;
            // A vertical rocket runs down the rows of its column, a horizontal one along the
            // columns of its row. Cells without a tile are passed over and neither listed nor
            // scored.
            const int length = rocket.Vertical ? model->Rows() : model->Columns();
            for (int step = 0; step < length; ++step) {
                const int r = rocket.Vertical ? step : rocket.Row;
                const int col = rocket.Vertical ? rocket.Column : step;
                if (model->Tiles(r, col)) {
                    line.emplace_back(r, col);
                }
            }
            EXPECT_EQ(rocket.Cells, line) << c.name << " rocket " << i;
            EXPECT_EQ(rocket.NewIds.size(), rocket.Cells.size()) << c.name;
            score += static_cast<int>(line.size());
            cleared += static_cast<int>(line.size());
            // Each cleared cell is worth one point on top of the running score: from 40, a rocket
            // with 4 cells gives 44, and one with 3 after it gives 47.
            EXPECT_EQ(rocket.ScoreAfter, score) << c.name << " rocket " << i;
            // With 6 moves the first rocket leaves 5 and the last leaves 0.
            EXPECT_EQ(rocket.MovesAfter, c.moves - 1 - static_cast<int>(i)) << c.name;
        }
        EXPECT_EQ(result.FinalScore, 40 + cleared) << c.name;
        EXPECT_EQ(draws, cleared) << c.name;  // one new id for each cleared cell
        // The board itself is left as it was.
        EXPECT_EQ(Scenario::BoardLine(*model), Scenario::BoardLine(*ModelFromTokens(c.board))) << c.name;

        // The same random state draws the same finale.
        RandomSource again;
        // A new source with the same seed is needed, as the first has moved on with its draws.
        again.Seed(7);
        int drawsAgain = 0;
        const FinaleResult replay =
            PlayFinale(*model, c.moves, 40, again, [&drawsAgain] { return drawsAgain++ % 6; });
        ASSERT_EQ(replay.Rockets.size(), result.Rockets.size()) << c.name;
        for (size_t i = 0; i < replay.Rockets.size(); ++i) {
            EXPECT_EQ(replay.Rockets[i].Row, result.Rockets[i].Row) << c.name;
            EXPECT_EQ(replay.Rockets[i].Column, result.Rockets[i].Column) << c.name;
            EXPECT_EQ(replay.Rockets[i].Vertical, result.Rockets[i].Vertical) << c.name;
        }
    }
}

// A 3 x 4 level without objectives: its first move wins it, with the rest of its moves left.
class FinaleSessionTest : public LogicTest {
protected:
    // Plays a run up to the moment its win is decided and returns it with the finale still ahead.
    // The lines must outlive the session, because the recorder writes to them by reference.
    std::unique_ptr<LevelSession> WonRun(int moves, std::vector<std::string>& lines) {
        Settings::SetGameRules(Scenario::RulesFor(true));
        Scenario::UseWideClamps();
        GeneralConfig config = Settings::GeneralConfig();
        config.UniqueTilesAmount = ClampedInt{0, 6};
        Settings::SetGeneralConfig(config);
        LevelConfigEntity entity;
        entity.Rows = 3;
        entity.Columns = 4;
        entity.TilesAmount = 0;
        entity.Moves = moves;
        const auto level =
            std::make_shared<Level>(std::make_shared<const LevelConfigEntity>(entity), nullptr);
        std::string error;
        LevelSession::Setup setup;
        // The two 0s at the top left are the only equal neighbours, so the tap on (0, 0) removes
        // exactly two tiles. The two queued 4s fill the gaps, and the board is full again for the
        // finale.
        setup.Preset = std::make_shared<const MatchCore::PresetBoard>(
            *Scenario::ParseBoard({"0 0 1 2", "2 3 4 1", "1 2 3 4"}, &error));
        setup.SpawnQueue = {4, 4};
        // The session draws from the game's shared generator. Seeding it anew in each call makes
        // two runs draw the same rockets, which the comparison of watching and skipping rests on.
        Random::Seed(99);
        setup.Random = &Random::Game();
        auto session = std::make_unique<LevelSession>(level, Settings::GameRules(), std::move(setup));
        recorder =
            std::make_unique<BoardEventLines>([&lines](const std::string& line) { lines.push_back(line); });
        // Following starts before Build, so that events raised while the board is set up are
        // recorded too.
        recorder->Follow(*session);
        session->Build();
        session->StartRules();
        session->SetState(GameStates::Started);
        // Set back before subscribing, so that each run counts its own wins.
        winRaised = 0;
        winWatch = ScopedSubscription(*session->Context().Events.Win, [this] { ++winRaised; });
        EXPECT_TRUE(session->Tap(0, 0));
        // Goes from one pending step to the next and stops as soon as the run is decided, or when
        // nothing is pending.
        while (!session->IsOver() && session->JumpToNextPending()) {
        }
        return session;
    }

    // These belong to the fixture because they have to go on listening after WonRun has returned.
    std::unique_ptr<BoardEventLines> recorder;
    ScopedSubscription winWatch;
    int winRaised = 0;
};

TEST_F(FinaleSessionTest, SkippingEndsWithTheScoreAndMovesOfWatchingAndTheWinAsItWas) {
    std::vector<std::string> watchedLines;
    auto watched = WonRun(6, watchedLines);
    ASSERT_EQ(watched->Result(), LevelSession::Outcome::Won);
    // Decided when the win check came, with the moves left and the score of the move.
    EXPECT_DOUBLE_EQ(watched->Time(), 1.0);
    EXPECT_EQ(watched->Moves(), 5);
    EXPECT_EQ(watched->Score(), 2);
    ASSERT_TRUE(watched->Finale());
    // Of the 6 moves the winning tap took one, which leaves five rockets.
    EXPECT_EQ(watched->Finale()->Rockets.size(), 5u);
    EXPECT_TRUE(watched->FinalePlaying());
    // A full row has 4 cells and a full column 3, so five rockets add at least 15 to the score of
    // 2. The total is at least 17, just above the 16 compared here.
    EXPECT_GT(watched->FinalScore(), 2 + 5 * 3 - 1);  // every rocket takes a full row or column
    // A copy, since the finale goes on adding to the watched lines.
    const std::vector<std::string> beforeTheWin = watchedLines;

    // No move is taken while the finale plays.
    watched->Tap(1, 1);
    EXPECT_EQ(watched->Moves(), 5);
    EXPECT_EQ(watched->Score(), 2);

    std::vector<int> moves;
    // Subscribed only now, so the list holds the finale's countdown alone, one value for each
    // rocket.
    ScopedSubscription movesWatch(ChangeEventOf(watched->Context().Info.Moves),
                                  [&moves](const int& value) { moves.push_back(value); });
    bool ended = false;
    ScopedSubscription endWatch(watched->FinaleEnded, [&ended] { ended = true; });
    // The second condition ends the loop if nothing is pending any more, so a finale that stalls
    // fails the checks below and does not hang the test.
    while (watched->FinalePlaying() && watched->JumpToNextPending()) {
    }
    EXPECT_TRUE(ended);
    EXPECT_EQ(moves, (std::vector<int>{4, 3, 2, 1, 0}));
    EXPECT_EQ(watched->Score(), watched->FinalScore());
    EXPECT_EQ(watched->FinaleRocketsFired(), 5);
    EXPECT_EQ(watched->Result(), LevelSession::Outcome::Won);
    // The win was raised when it was decided; the end of the finale must not raise it again.
    EXPECT_EQ(winRaised, 1);
    int finaleLines = 0;
    for (const auto& line : watchedLines) {
        // Searching backwards from position 0 can match only at the start, so this counts the
        // lines that begin with the word.
        finaleLines += line.rfind("finale ", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(finaleLines, 5);
    // The score is copied out because the reset destroys the session.
    const int watchedScore = watched->Score();
    watched.reset();

    // The same run skipped after its first rocket: the same lines up to the win, the same end.
    std::vector<std::string> skippedLines;
    auto skipped = WonRun(6, skippedLines);
    EXPECT_EQ(skippedLines, beforeTheWin);
    // One jump reaches the first rocket, so the skip has four still to account for.
    ASSERT_TRUE(skipped->JumpToNextPending());
    EXPECT_EQ(skipped->FinaleRocketsFired(), 1);
    skipped->SkipFinale();
    EXPECT_FALSE(skipped->FinalePlaying());
    EXPECT_EQ(skipped->Score(), watchedScore);
    EXPECT_EQ(skipped->Moves(), 0);
    EXPECT_EQ(skipped->Result(), LevelSession::Outcome::Won);
    EXPECT_EQ(winRaised, 1);
    // Runs whatever is still pending after the skip; none of it may add to the score or fire a
    // rocket a second time.
    while (skipped->JumpToNextPending()) {
    }
    EXPECT_EQ(skipped->Score(), watchedScore);
    EXPECT_EQ(skipped->FinaleRocketsFired(), 5);
}

TEST_F(FinaleSessionTest, AWinOnTheLastMoveHasNoRocketsAndEndsAtOnce) {
    std::vector<std::string> lines;
    // The winning tap spends the only move. The finale still exists but is empty, so it never
    // starts playing and the final score is the score of the move.
    auto session = WonRun(1, lines);
    ASSERT_EQ(session->Result(), LevelSession::Outcome::Won);
    ASSERT_TRUE(session->Finale());
    EXPECT_TRUE(session->Finale()->Rockets.empty());
    EXPECT_FALSE(session->FinalePlaying());
    EXPECT_EQ(session->FinalScore(), session->Score());
}

}  // namespace
