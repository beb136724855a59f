/*
 * Plays taps on small boards and checks what the two selection rules do with them. Passing false
 * as the second argument of Play gives the tap rule, which gathers three tiles of one id from
 * anywhere; otherwise a tap fires the group around the tile. Results are read from the recorded
 * event lines, the move counter, which starts at 50, and the selector itself. TakeLines empties
 * the record, so each check sees only what came since the last one.
 */
#include <gtest/gtest.h>
#include "logic/core/RunContext.h"

#include "logic/selection/TapTapSelector.h"
#include "support/BoardFixture.h"

namespace {

class SelectorsTest : public PlayTest {
protected:
    // The cast to a reference throws std::bad_cast for another kind of selector, so call this only
    // after Play with the tap rule.
    MatchCore::TapTapSelector& Tap() {
        return dynamic_cast<MatchCore::TapTapSelector&>(*runner->Flow().Selector());
    }
    SessionTileView* View(int r, int c) { return runner->ViewAt(r, c); }
};

TEST_F(SelectorsTest, TapRuleFiresThreeOneTileMatchesOnTheThirdTapAnywhere) {
    // The three 2s lie on the diagonal and touch nowhere. They are raised as three matches of one
    // tile each, yet cost a single move.
    Play({"2 0 1", "1 2 0", "0 1 2"}, false);
    runner->Tap(0, 0);
    runner->Tap(1, 1);
    EXPECT_EQ(Played().Info.Moves->Value(), 50);
    EXPECT_TRUE(View(0, 0)->IsSelected());
    runner->Tap(2, 2);
    auto lines = TakeLines();
    EXPECT_EQ(lines, (std::vector<std::string>{"tap 0 0", "tap 1 1", "tap 2 2", "matches 3 1 1 1",
                                               "remove 0 0 2", "remove 1 1 2", "remove 2 2 2", "moves 49"}));
    EXPECT_EQ(Tap().SelectedId(), MatchCore::TapTapSelector::NoSelection);
}

TEST_F(SelectorsTest, TapRuleAnotherIdDropsTheSelectionWithOneResetNotice) {
    Play({"2 2 4", "0 1 3"}, false);
    runner->Tap(1, 0);  // nothing selected yet: no reset notice
    EXPECT_EQ(TakeLines(), (std::vector<std::string>{"tap 1 0"}));
    runner->Tap(0, 0);
    runner->Tap(0, 1);
    // Drops the lines of the two taps above, including the change from the 0 to the 2s, so that
    // only the tap on the 4 is checked.
    TakeLines();
    runner->Tap(0, 2);
    EXPECT_EQ(TakeLines(), (std::vector<std::string>{"tap 0 2", "reset"}));
    EXPECT_FALSE(View(0, 0)->IsSelected());
    EXPECT_FALSE(View(0, 1)->IsSelected());
    EXPECT_EQ(Tap().SelectedId(), 4);
    EXPECT_EQ(Tap().SelectedTiles(), (std::vector<TileView*>{View(0, 2)}));
    EXPECT_EQ(Played().Info.Moves->Value(), 50);
}

TEST_F(SelectorsTest, TapRuleDeselectionByASecondTap) {
    Play({"2 2 2 2", "0 1 3 4"}, false);
    auto* a = View(0, 0);
    auto* c = View(0, 2);
    runner->Tap(0, 0);
    runner->Tap(0, 1);
    runner->Tap(0, 1);  // deselects B
    runner->Tap(0, 2);
    EXPECT_EQ(Tap().SelectedTiles(), (std::vector<TileView*>{a, c}));
    EXPECT_EQ(Played().Info.Moves->Value(), 50);
    // With the second tile deselected, this is the third one selected, and only now is a move
    // spent.
    runner->Tap(0, 3);
    EXPECT_EQ(Played().Info.Moves->Value(), 49);

    // Deselecting the only tile empties the selection; the next tap starts anew without a reset.
    runner->Tap(1, 0);
    runner->Tap(1, 0);
    EXPECT_EQ(Tap().SelectedId(), MatchCore::TapTapSelector::NoSelection);
    TakeLines();
    runner->Tap(1, 1);
    EXPECT_EQ(TakeLines(), (std::vector<std::string>{"tap 1 1"}));
}

TEST_F(SelectorsTest, BlastRuleShakesALoneTileAndFiresGroupsAndSuperNeighbours) {
    // The 0 in the corner has a 1 and a 2 beside it, so it has no group: it shakes and costs no
    // move.
    Play({"0 1 1", "2 0 3", "4H 5B 0"});
    runner->Tap(0, 0);
    EXPECT_EQ(TakeLines(), (std::vector<std::string>{"tap 0 0", "shake 0 0"}));
    EXPECT_EQ(Played().Info.Moves->Value(), 50);

    runner->Tap(0, 1);
    EXPECT_EQ(TakeLines().at(1), "matches 1 2");
    EXPECT_EQ(Played().Info.Moves->Value(), 49);

    runner->Tap(2, 1);  // a bomb next to a rocket of another id: one match of both
    EXPECT_EQ(TakeLines().at(1), "matches 1 2");
    EXPECT_EQ(Played().Info.Moves->Value(), 48);
}

TEST_F(SelectorsTest, BlastRuleGroupStartsAtTheTappedTile) {
    Play({"1 1 1", "1 1 1", "1 1 1", "0 2 3"});
    std::vector<MatchCore::Match> raised;
    Played().Events.Matches->Subscribe(&raised, [&](const std::vector<MatchCore::Match>& m) { raised = m; });
    // Taken before the tap, which changes the board. The tapped tile is the middle one, so its
    // place at the front cannot come from the order of the board.
    const auto tapped = runner->Flow().Model()->Tiles(1, 1);
    runner->Tap(1, 1);
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0].Count(), 9);
    EXPECT_EQ(raised[0].Tiles[0], tapped.get());
    EXPECT_EQ(tapped->SuperElement()->Type(), SuperElements::SuperElementType::ColorKiller);
}

TEST_F(SelectorsTest, ATapOnTheViewOfARemovedTileDoesNothing) {
    // The rocket clears row 1; during the explosive pause the removed tiles' views are still shown.
    Play({"0 1 2", "3 3H 3", "1 2 0"}, true, {4, 4, 4});
    runner->Tap(1, 1);
    // Makes sure the case is the intended one: the view is still there while the model's cell is
    // already empty.
    ASSERT_NE(View(1, 0), nullptr);
    ASSERT_FALSE(runner->Flow().Model()->Tiles(1, 0));
    TakeLines();
    runner->Tap(1, 0);
    runner->Tap(1, 1);
    EXPECT_EQ(TakeLines(), (std::vector<std::string>{"tap 1 0", "tap 1 1"}));
    EXPECT_EQ(Played().Info.Moves->Value(), 49);
    runner->Wait(1.0);
    // Row 0 has fallen into the cleared row 1, and the three queued 4s fill the top.
    EXPECT_EQ(Board(), " 4 4 4 | 0 1 2 | 1 2 0");
}

}  // namespace
