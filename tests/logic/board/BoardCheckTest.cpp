/*
 * Tests the board checks on small boards written as text tokens: whether a legal move exists under
 * each of the two selection rules, which cells the first one taps, and which faults are reported
 * after a move. The fault tests compare whole lists of messages, so their wording and order are
 * fixed here too.
 */
#include "logic/board/BoardCheck.h"

#include <gtest/gtest.h>

#include "support/BoardFixture.h"

namespace {

using MatchCore::BoardCheck;

// BlastTap needs two equal tiles side by side or a super element, while TapOnTiles needs three
// equal tiles anywhere. Most boards satisfy one rule and not the other, so mixing the rules up
// would show.
TEST(BoardCheckTest, LegalMovesUnderEachRule) {
    struct Case {
        std::vector<std::string> rows;
        bool blast;
        bool tap;
    };
    // `blast` and `tap` are the answers expected under BlastTap and TapOnTiles. In the third board
    // 0, 1 and 2 each occur just twice, so the pair of 0s is a move for the first rule only.
    const Case cases[] = {
        {{"0 1 0", "1 0 1", "2 3 2"}, false, true},  // no pair side by side; three 0s (and 1s) apart
        {{"0 1 2", "3 4 5", "0 1 2"}, false, false},
        {{"0 0 1", "2 3 4", "5 1 2"}, true, false},   // a pair in a row
        {{"0 1 2", "0 3 4", "5 1 2"}, true, false},   // a pair in a column
        {{"0 1 0", "2 3 4", "5 0 2"}, false, true},   // three 0s apart
        {{"0 1 2", "3 4H 5", "5 1 2"}, true, false},  // a super element can always be tapped
        {{"0 # 0", "# 1 #", "2 . 3"}, false, false},  // blocks and holes do not pair
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& test = cases[i];
        // Adds the index of the board to a failure message, since the expectations are shared by
        // all cases.
        SCOPED_TRACE(i);
        auto model = ModelFromTokens(test.rows);
        EXPECT_EQ(BoardCheck::HasLegalMove(*model, SelectionType::BlastTap), test.blast);
        EXPECT_EQ(BoardCheck::HasLegalMove(*model, SelectionType::TapOnTiles), test.tap);
    }
}

TEST(BoardCheckTest, TheFirstLegalMoveNamesTheCellsToTap) {
    using Cells = std::vector<std::pair<int, int>>;
    // The two 4s lie at 1 1 and 1 2, yet only 1 1 is expected: under BlastTap one tap is the whole
    // move.
    auto pair = ModelFromTokens({"0 1 2", "3 4 4", "5 1 2"});
    EXPECT_EQ(BoardCheck::FirstLegalMove(*pair, SelectionType::BlastTap), (Cells{{1, 1}}));
    auto super = ModelFromTokens({"0 1 2", "3 4H 5", "5 1 2"});
    EXPECT_EQ(BoardCheck::FirstLegalMove(*super, SelectionType::BlastTap), (Cells{{1, 1}}));
    auto apart = ModelFromTokens({"0 1 0", "2 3 4", "5 0 2"});
    // TapOnTiles needs one tap for each of the three 0s, listed row by row. None of them touch, so
    // the same board gives BlastTap an empty list, which means no move.
    EXPECT_EQ(BoardCheck::FirstLegalMove(*apart, SelectionType::TapOnTiles), (Cells{{0, 0}, {0, 2}, {2, 1}}));
    EXPECT_TRUE(BoardCheck::FirstLegalMove(*apart, SelectionType::BlastTap).empty());
}

TEST(BoardCheckTest, FaultsOfABoardAfterAMove) {
    // No moves left is not a fault in itself: the same board passes with 5 and with 0.
    auto sound = ModelFromTokens({"0 0 1", "2 # 1", "2 3 3"});
    EXPECT_TRUE(BoardCheck::AfterMove(*sound, 5, SelectionType::BlastTap, true).empty());
    EXPECT_TRUE(BoardCheck::AfterMove(*sound, 0, SelectionType::BlastTap, true).empty());

    // A hole is a fault only once the board has settled.
    auto holed = ModelFromTokens({"0 . 1", "2 # 1", "2 3 3"});
    EXPECT_TRUE(BoardCheck::AfterMove(*holed, 5, SelectionType::BlastTap, false).empty());
    EXPECT_EQ(BoardCheck::AfterMove(*holed, 5, SelectionType::BlastTap, true),
              (std::vector<std::string>{"a hole at 0 1 after the board settled"}));

    // Breaks the board in several ways at once. Cell 0 1 yields two faults, a stale code and an id
    // that is not accepted, while cell 0 2 yields none because the board was told of its new id.
    // The faults come in cell order, with the move count last.
    auto broken = ModelFromTokens({"0 1 2", "3 # 4", "5 0 1"});
    broken->SetTile(1, 1, std::make_shared<MatchCore::Tile>(2, 1, 1));  // a tile on the block
    broken->Tiles(0, 0)->SetRow(2);                                     // a tile that lost its cell
    broken->Tiles(0, 1)->SetId(9);                                      // the board not told
    broken->Tiles(0, 2)->SetId(3);
    broken->TileChanged(0, 2);  // told
    EXPECT_EQ(
        BoardCheck::AfterMove(*broken, -1, SelectionType::BlastTap, true),
        (std::vector<std::string>{"the tile in cell 0 0 thinks it is at 2 0",
                                  "the code of cell 0 1 is not its tile's", "the tile in cell 0 1 has id 9",
                                  "a tile in cell 1 1, which holds no tiles", "-1 moves left"}));
    // No equal tiles touch, so BlastTap is stuck with 3 moves left. The three 1s at 0 1, 2 0 and 2
    // 2 still make a move under TapOnTiles, so there the same board has no fault.
    auto stuck = ModelFromTokens({"0 1 2", "3 4 5", "1 2 1"});
    EXPECT_EQ(BoardCheck::AfterMove(*stuck, 3, SelectionType::BlastTap, true),
              (std::vector<std::string>{"3 moves left and no legal move under the BlastTap rule"}));
    EXPECT_TRUE(BoardCheck::AfterMove(*stuck, 3, SelectionType::TapOnTiles, true).empty());
}

}  // namespace
