/*
 * Puts the shuffler on small boards built from text tokens and checks when it acts, when it gives
 * up, what it must keep on the board and how much of the random sequence it uses. The finder and
 * the shuffler of each test share one model, so the shuffler's question whether a group exists is
 * asked of the board it is changing.
 */
#include <gtest/gtest.h>

#include "logic/board/MatchFinder.h"
#include "logic/board/Shuffler.h"
#include "support/BoardFixture.h"

namespace {

class ShufflerTest : public LogicTest {};

TEST_F(ShufflerTest, ABoardWithAPairIsLeftAlone) {
    auto model = ModelFromTokens({"0 0 1", "2 3 4"});
    MatchCore::MatchFinder finder(model.get());
    MatchCore::Shuffler shuffler(model.get(), &finder, Random::Game());
    // The pointer is compared, not the id, so the test shows that the same tile object stayed in
    // its cell.
    const auto before = model->Tiles(1, 2);
    shuffler.CheckShuffle();
    EXPECT_EQ(shuffler.Counter(), 0);
    EXPECT_EQ(shuffler.TotalShuffles(), 0);
    EXPECT_EQ(model->Tiles(1, 2), before);
}

TEST_F(ShufflerTest, ShufflesAtMostFiveTimesAndKeepsBlocksEmptyAndHoldersFull) {
    // Every id once: no shuffle can make a pair, so all five run.
    auto model = ModelFromTokens({"0 1 #", "2 3 4", "# 5 ."});
    model->SetTile(2, 2, nullptr);
    MatchCore::MatchFinder finder(model.get());
    MatchCore::Shuffler shuffler(model.get(), &finder, Random::Game());
    shuffler.CheckShuffle();
    EXPECT_EQ(shuffler.Counter(), MatchCore::Shuffler::maxShuffles);
    EXPECT_FALSE(model->Tiles(0, 2));
    EXPECT_FALSE(model->Tiles(2, 0));
    // Six ids went in, so six tiles must come out. A swap has to update the grid and the position
    // stored in the tile.
    int tiles = 0;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            if (const auto& tile = model->Tiles(r, c)) {
                ++tiles;
                EXPECT_EQ(tile->Row(), r);
                EXPECT_EQ(tile->Column(), c);
            }
        }
    }
    EXPECT_EQ(tiles, 6);

    // The total counts the shuffles of every check; the last check's count starts again.
    EXPECT_EQ(shuffler.TotalShuffles(), MatchCore::Shuffler::maxShuffles);
    shuffler.CheckShuffle();
    EXPECT_EQ(shuffler.Counter(), MatchCore::Shuffler::maxShuffles);
    EXPECT_EQ(shuffler.TotalShuffles(), 2 * MatchCore::Shuffler::maxShuffles);
}

TEST_F(ShufflerTest, AShuffleUsesFourDrawsForEachOfItsHundredSwaps) {
    auto model = ModelFromTokens({"0 1", "2 3"});
    MatchCore::MatchFinder finder(model.get());
    MatchCore::Shuffler shuffler(model.get(), &finder, Random::Game());
    Random::Seed(5);
    shuffler.Shuffle();
    const std::uint32_t afterShuffle = Random::Next();
    // The same seed replays the same sequence, so equal Next values mean that Shuffle stopped
    // where 4 * repeats draws stop. One draw more or less would change what a seeded game gets
    // afterwards.
    Random::Seed(5);
    for (int i = 0; i < 4 * MatchCore::Shuffler::repeats; ++i) {
        (void)Random::Range(0, 2);
    }
    EXPECT_EQ(Random::Next(), afterShuffle);
}

}  // namespace
