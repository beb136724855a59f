#include <gtest/gtest.h>

#include <algorithm>

#include "logic/core/RunContext.h"
#include "logic/session/FlowHolder.h"
#include "support/BoardFixture.h"

namespace {

class MatchHandlerTest : public PlayTest {
protected:
    // Advances the played run's clock by whole frames.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Played().GameClock().BeginFrame(1.0 / 60.0);
        }
    }
    bool Saw(const std::vector<std::string>& lines, const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
};

TEST_F(MatchHandlerTest, APlainBatchScoresAtOnceThenPacesViewsAndRefill) {
    Play({"3 1 2", "0 0 0", "1 2 3"}, true, {4, 4, 4});
    runner->Tap(1, 0);
    EXPECT_EQ(Played().Info.Score->Value(), 3);
    EXPECT_EQ(Played().Info.Moves->Value(), 49);
    auto lines = TakeLines();
    EXPECT_EQ(lines, (std::vector<std::string>{"tap 1 0", "matches 1 3", "remove 1 0 0", "remove 1 1 0",
                                               "remove 1 2 0", "moves 49"}));
    Frames(1);  // the views go at the next frame (pause 0)
    EXPECT_EQ(TakeLines(), (std::vector<std::string>{"afterMatch"}));
    Frames(11);
    EXPECT_TRUE(TakeLines().empty());
    Frames(1);  // 0.2 s later the columns fall and refill
    EXPECT_EQ(TakeLines(),
              (std::vector<std::string>{"spawn 0 0 4", "spawn 0 1 4", "spawn 0 2 4", "positions"}));
    EXPECT_EQ(Board(), " 4 4 4 | 3 1 2 | 1 2 3");
}

TEST_F(MatchHandlerTest, AnExplosiveBatchWaitsLonger) {
    Play({"0 1 2", "1 2H 0", "2 0 1"}, true, {3, 3, 3});
    runner->Tap(1, 1);
    TakeLines();
    Frames(14);  // 0.233 s
    EXPECT_TRUE(TakeLines().empty());
    Frames(1);  // 0.25 s
    EXPECT_EQ(TakeLines(), (std::vector<std::string>{"afterMatch"}));
    Frames(23);
    EXPECT_TRUE(TakeLines().empty());
    Frames(1);  // 0.4 s after that
    EXPECT_TRUE(Saw(TakeLines(), "positions"));
    EXPECT_EQ(Board(), " 3 3 3 | 0 1 2 | 2 0 1");
}

TEST_F(MatchHandlerTest, ColumnsFallAlongTheirChainsPastBlocks) {
    // Column 0 holds T0, hole, T2, hole, T4 (ids 1, 2, 3); column 1 has a block in the middle.
    Play({"1 2", ". 4", "2 #", ". 4", "3 5"}, true, {0, 0, 0});
    runner->Flow().Handler()->Compress();
    EXPECT_EQ(Board(), " . 2 | . 4 | 1 # | 2 4 | 3 5");
    auto* model = runner->Flow().Model();
    EXPECT_EQ(model->Tiles(2, 0)->Row(), 2);
    EXPECT_EQ(model->Tiles(4, 0)->Id(), 3);

    // A hole below the block is filled by the tile above it.
    model->SetTile(3, 1, nullptr);
    runner->Flow().Handler()->Compress();
    EXPECT_EQ(Board(), " . . | . 2 | 1 # | 2 4 | 3 5");
}

TEST_F(MatchHandlerTest, AnEmptyBatchChangesNothing) {
    Play({"0 1", "1 0"});
    Played().Events.Matches->Invoke({});
    Frames(60);
    auto lines = TakeLines();
    EXPECT_EQ(lines, (std::vector<std::string>{"matches 0"}));
    // Only the referee's first lose check waits on the clock: no after-match step was started.
    EXPECT_FALSE(runner->Flow().Handler()->HasPendingStages());
    EXPECT_EQ(Played().GameClock().PendingCount(), 1u);
}

TEST_F(MatchHandlerTest, PendingStagesDieWithTheBoardLogic) {
    // The logic on a clock that outlives it, as the scene's does a run reloaded during the pause.
    run.Level = Scenario::UseLevel(2, 3, 3, 50);
    std::string error;
    const auto board = Scenario::ParseBoard({"0 0 1", "1 2 2"}, &error);
    ASSERT_TRUE(board) << error;
    Platform::Clock& clock = run.GameClock();
    auto flow = std::make_unique<MatchCore::FlowHolder>(run);
    flow->Init(&*board);
    run.Info.GridState->SetValue(GridStates::Game);
    run.Events.Matches->Invoke(flow->Finder()->FindAll(2));
    EXPECT_GT(clock.PendingCount(), 0u);
    flow.reset();
    EXPECT_EQ(clock.PendingCount(), 0u);
    for (int i = 0; i < 60; ++i) {
        clock.BeginFrame(1.0 / 60.0);
    }
}

}  // namespace
