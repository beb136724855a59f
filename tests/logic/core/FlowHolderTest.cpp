/*
 * Builds play sessions on a run and checks the selector chosen, the generated board and the state
 * left in the run. The order matters throughout: rules and level are set first, then the holder is
 * built on the run, and Init generates the board. A second session on the same run first gets new
 * event hubs, which cuts it off from earlier subscribers.
 */
#include <gtest/gtest.h>

#include "logic/board/AftergameState.h"
#include "logic/board/GameStateBlast.h"
#include "logic/board/PreparingState.h"
#include "logic/core/RunContext.h"
#include "logic/core/Settings.h"
#include "logic/levels/GameRules.h"
#include "logic/levels/GeneralConfig.h"
#include "logic/levels/Level.h"
#include "logic/selection/TapBlastSelector.h"
#include "logic/selection/TapTapSelector.h"
#include "logic/session/FlowHolder.h"
#include "support/BoardFixture.h"

namespace {

class FlowHolderTest : public LogicTest {
protected:
    // Call this before building a FlowHolder. The cast lets a test pass a number with no selector
    // behind it, such as 7.
    void UseLevel(int rows, int columns, int tilesAmount, int selection = 1) {
        Scenario::UseWideClamps();
        GameRules rules = Scenario::RulesFor(true);
        rules.Selection = static_cast<SelectionType>(selection);
        Settings::SetGameRules(rules);
        run.Level = Scenario::UseLevel(rows, columns, tilesAmount, 20);
    }
};

TEST_F(FlowHolderTest, PicksTheSelectorOfTheRules) {
    struct Case {
        int selection;
        bool blast;
        // The row for 7 expects both casts to give null, so it says that neither of these two
        // selectors was picked, not what Selector() returns instead.
        bool tap;
    } cases[] = {{1, true, false}, {0, false, true}, {7, false, false}};
    for (const auto& c : cases) {
        run.Events.Init();
        UseLevel(5, 5, 4, c.selection);
        MatchCore::FlowHolder flow(run);
        flow.Init();
        EXPECT_EQ(dynamic_cast<MatchCore::TapBlastSelector*>(flow.Selector()) != nullptr, c.blast)
            << c.selection;
        EXPECT_EQ(dynamic_cast<MatchCore::TapTapSelector*>(flow.Selector()) != nullptr, c.tap) << c.selection;
    }
}

TEST_F(FlowHolderTest, InitLeavesAFullBoardInTheGameGridState) {
    UseLevel(9, 9, 5);
    MatchCore::FlowHolder flow(run);
    flow.Init();
    EXPECT_EQ(run.Info.GridState->Value(), GridStates::Game);
    EXPECT_EQ(run.Container.Model, flow.Model());
    EXPECT_EQ(run.Container.MatchFinder, flow.Finder());
    for (int r = 0; r < 9; ++r) {
        for (int c = 0; c < 9; ++c) {
            // ASSERT stops the test at an empty cell, before the next line reads an id through it.
            // With five tile ids the valid ones are 0 to 4.
            ASSERT_TRUE(flow.Model()->Tiles(r, c)) << r << "," << c;
            EXPECT_LT(flow.Model()->Tiles(r, c)->Id(), 5);
        }
    }
    // Generation is silent: no score, nothing queued for views.
    EXPECT_EQ(run.Info.Score->Value(), 0);
    EXPECT_EQ(flow.Handler()->QueuedTiles(), 0u);
}

TEST_F(FlowHolderTest, GenerationRunsFiftyPassesWhileGroupsRemainAndOneWhenNoneAppear) {
    UseLevel(4, 4, 1);  // one tile id: every check finds a group
    MatchCore::FlowHolder always(run);
    always.Init();
    EXPECT_EQ(always.GenerationPasses(), MatchCore::FlowHolder::MaxGenerationPasses);

    // The first holder is still alive here, so without new hubs both holders would work on the
    // same events.
    run.Events.Init();
    UseLevel(1, 1, 3);  // a single cell never forms a group
    MatchCore::FlowHolder never(run);
    never.Init();
    EXPECT_EQ(never.GenerationPasses(), 1);
    EXPECT_TRUE(never.Model()->Tiles(0, 0));
}

TEST_F(FlowHolderTest, ARestartStartsFromFreshHubs) {
    UseLevel(6, 6, 4);
    int oldCalls = 0;
    run.Events.Matches->Subscribe(&oldCalls, [&](const std::vector<MatchCore::Match>&) { ++oldCalls; });
    // Values a fresh run would not have, so that the 50 and 0 expected below prove the reset.
    run.Info.Moves->SetValue(3);
    run.Info.Score->SetValue(9);

    // What the starter does on a reload.
    run.Info.Init();
    run.Events.Init();
    MatchCore::FlowHolder flow(run);
    flow.Init();
    EXPECT_EQ(run.Info.Moves->Value(), 50);
    EXPECT_EQ(run.Info.Score->Value(), 0);
    EXPECT_EQ(run.Info.GameState->Value(), GameStates::Preparing);
    EXPECT_EQ(oldCalls, 0);  // generation raised Matches on the new hub only
}

}  // namespace
