/*
 * Tests how a board is built and kept full: the links tiles fall along, the refill, and the
 * weighted draw of tile ids. The fall and refill are run beside plain reference routines on random
 * boards, and the draw beside TilesRandomDistribution. In both comparisons the results must agree
 * and the random source must end in the same place, so an extra or missing draw counts as a
 * failure even when the tiles look right.
 */
#include <gtest/gtest.h>
#include "logic/core/RunContext.h"

#include <cstdint>
#include <random>
#include <set>

#include "logic/board/EnvironmentGenerator.h"
#include "logic/board/TileFactory.h"
#include "logic/board/TileGenerator.h"
#include "logic/levels/TilesRandomDistribution.h"
#include "support/BoardFixture.h"

namespace {

using MatchCore::EnvironmentGenerator;
using MatchCore::GridModel;
using MatchCore::NumberGenerator;
using MatchCore::TileGenerator;

// Adds nothing to LogicTest; it gives these tests a suite name of their own.
class BoardGenerationTest : public LogicTest {};

// The fall and refill as they were first written, kept as the reference: every empty holder, row by
// row, bubbles its hole up its chain of links one swap at a time; then the whole board is walked for
// empty holders, top row first.
void ReferenceFall(GridModel& model) {
    // Going from the top row down means that holes higher in a column have already risen when a
    // lower one is handled, so tiles keep their order. A column A, hole, B, hole becomes hole, A,
    // B, hole after row 1, and hole, hole, A, B after row 3.
    for (int row = 0; row < model.Rows(); ++row) {
        for (int column = 0; column < model.Columns(); ++column) {
            if (model.Tiles(row, column) || !model.IsTileHolder(row, column)) {
                continue;
            }
            int r = row;
            int c = column;
            // Previous is the next tile holder above, with blocks left out, and is null at the top
            // of the chain. `r` and `c` follow the hole upwards in step with `cell`.
            for (const MatchCore::EnvironmentCell* cell = model.Environments(r, c); cell && cell->Previous;
                 cell = cell->Previous) {
                model.SwapTiles(r, c, cell->Previous->Row(), cell->Previous->Column());
                r = cell->Previous->Row();
                c = cell->Previous->Column();
            }
        }
    }
}

void ReferenceRefill(GridModel& model, NumberGenerator& numbers) {
    // The order of the walk matters: each new tile takes one draw, so another order would give the
    // same ids to different cells.
    for (int row = 0; row < model.Rows(); ++row) {
        for (int column = 0; column < model.Columns(); ++column) {
            // A block is passed over without drawing a number, so it does not shift the ids of
            // later cells.
            if (model.IsTileHolder(row, column) && !model.Tiles(row, column)) {
                model.SetTile(row, column, MatchCore::NewTile(numbers.GetRandomId(), row, column));
            }
        }
    }
}

// Each cell's tile id, '.' for none, and whether every tile knows its cell ('!') and the cell's code
// is its tile's ('?'), the border's included.
std::string Cells(const GridModel& model) {
    // Runs from -1 to one past the last row and column to take in the border, whose codes must
    // stay NoTile. There the index into Codes() can be negative, as in row -1, so the pointer has
    // to be the one for cell 0 0 within a larger block.
    std::string text;
    for (int row = -1; row <= model.Rows(); ++row) {
        for (int column = -1; column <= model.Columns(); ++column) {
            if (!model.Contains(row, column)) {
                text += model.Codes()[row * model.CodeStride() + column] == GridModel::NoTile ? "" : "?";
                continue;
            }
            const auto& tile = model.Tiles(row, column);
            text += tile ? std::to_string(tile->Id()) : ".";
            text += tile && (tile->Row() != row || tile->Column() != column) ? "!" : " ";
            // Finds a code left stale, such as after SetId without TileChanged, or after a tile
            // was removed.
            text +=
                model.Code(row, column) != (tile ? GridModel::CodeOf(*tile) : GridModel::NoTile) ? "?" : "";
        }
        text += '|';
    }
    return text;
}

// In the shapes 1 is a block and 2 is glass. Column 0 reads 0, 1, 0, 2 from the top, so row 3
// links to row 2 and row 2 to row 0, while column 1 is blocks only.
TEST_F(BoardGenerationTest, FallLinksSkipBlocksAndAllBlockColumnsHaveNone) {
    GridModel model(4, 2);
    EnvironmentGenerator generator(&model, {{0, 1}, {1, 1}, {0, 1}, {2, 1}});
    generator.Generate();
    EXPECT_EQ(model.Environments(3, 0)->Previous, model.Environments(2, 0));
    EXPECT_EQ(model.Environments(2, 0)->Previous, model.Environments(0, 0));  // past the block
    EXPECT_EQ(model.Environments(1, 0)->Previous, nullptr);
    EXPECT_EQ(model.Environments(0, 0)->Previous, nullptr);
    EXPECT_TRUE(dynamic_cast<MatchCore::GlassCell*>(model.Environments(3, 0)));
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(model.Environments(r, 1)->Previous, nullptr);
    }

    TileGenerator tiles(
        run, &model,
        std::make_unique<NumberGenerator>(std::vector<int>{10, 10, 10, 10, 10, 10}, 6, Random::Game()));
    // Runs after the environment is generated, because the cells decide where a tile may lie.
    tiles.Fill();
    EXPECT_FALSE(model.Tiles(1, 0));  // blocks never hold a tile
    EXPECT_TRUE(model.Tiles(3, 0));
    for (int r = 0; r < 4; ++r) {
        EXPECT_FALSE(model.Tiles(r, 1));
    }
}

TEST_F(BoardGenerationTest, FallAndRefillOfTheOpenColumnsMatchTheCellByCellWalk) {
    // Random shapes (blocks and glass anywhere), id counts and holes, a few moves each; the board
    // under test and its copy under the reference routines must agree after every move, and so must
    // the random source.
    std::mt19937 draw(41);
    // A generator of its own keeps the making of boards from disturbing the game's random source,
    // which is under comparison. The fixed seed and plain remainder repeat the same boards on each
    // run. `n` must be above zero.
    auto below = [&](int n) { return static_cast<int>(draw() % static_cast<std::uint32_t>(n)); };
    for (int round = 0; round < 300; ++round) {
        const int rows = 1 + below(10);
        const int columns = 1 + below(10);
        const int amount = 1 + below(6);
        std::vector<std::vector<int>> shape(static_cast<size_t>(rows),
                                            std::vector<int>(static_cast<size_t>(columns)));
        const int blocks = below(4);  // in tenths
        for (auto& line : shape) {
            for (int& code : line) {
                const int roll = below(10);
                // With `blocks` at 3, rolls 0 to 2 give a block, 9 gives glass and 3 to 8 an open
                // cell. `blocks` never exceeds 3, so the two ranges cannot meet.
                code = roll < blocks ? 1 : roll == 9 ? 2 : 0;
            }
        }
        GridModel model(rows, columns);
        GridModel reference(rows, columns);
        EnvironmentGenerator(&model, shape).Generate();
        EnvironmentGenerator(&reference, shape).Generate();
        const std::vector<int> weights{10, 10, 10, 10, 10, 10};
        // Both number generators draw from the same Random::Game(), so the two refills cannot
        // simply run one after the other: the source is seeded again before each.
        TileGenerator tiles(run, &model, std::make_unique<NumberGenerator>(weights, amount, Random::Game()));
        NumberGenerator referenceNumbers(weights, amount, Random::Game());
        // Rounds lie 7919 apart and a round uses six seeds in a row, so no seed comes twice: round
        // 2 starts at 15839 and ends at 15844.
        const auto seed = static_cast<std::uint32_t>(round * 7919 + 1);

        for (int move = 0; move < 6; ++move) {
            Random::Seed(seed + static_cast<std::uint32_t>(move));
            tiles.Fill();
            // The state after the tested fill is kept, because seeding again for the reference
            // overwrites it. Equal states at the end show that both fills consumed the same draws.
            const auto state = Random::SaveState();
            Random::Seed(seed + static_cast<std::uint32_t>(move));
            ReferenceRefill(reference, referenceNumbers);
            ASSERT_EQ(Cells(model), Cells(reference)) << "round " << round << " move " << move;
            ASSERT_TRUE(state == Random::SaveState()) << "round " << round << " move " << move;

            // New ids tell the tiles apart, so a tile that overtakes another shows. Then holes: none,
            // a few, or most of the board, sometimes one moved by a swap.
            int next = 10;
            // One time in four there are no holes. Otherwise this is a number of picks, not of
            // holes, since a cell may be picked twice or be a block.
            const int holes = below(4) == 0 ? 0 : below(rows * columns);
            for (int row = 0; row < rows; ++row) {
                for (int column = 0; column < columns; ++column) {
                    if (model.Tiles(row, column)) {
                        model.Tiles(row, column)->SetId(next);
                        // The board keeps a code for each cell, which SetId on the tile does not
                        // update.
                        model.TileChanged(row, column);
                        // `next` advances only here, after both boards have used it, so matching
                        // tiles get the same id.
                        reference.Tiles(row, column)->SetId(next++);
                        reference.TileChanged(row, column);
                    }
                }
            }
            for (int i = 0; i < holes; ++i) {
                const int row = below(rows);
                const int column = below(columns);
                model.SetTile(row, column, nullptr);
                reference.SetTile(row, column, nullptr);
            }
            if (below(3) == 0) {
                const int r1 = below(rows), c1 = below(columns), r2 = below(rows), c2 = below(columns);
                // Both cells must be tile holders, or the swap could put a tile on a block.
                if (model.IsTileHolder(r1, c1) && model.IsTileHolder(r2, c2)) {
                    model.SwapTiles(r1, c1, r2, c2);
                    reference.SwapTiles(r1, c1, r2, c2);
                }
            }
            // Only the columns reported as open are settled, whereas the reference walks the whole
            // board. A column wrongly left out therefore shows as a difference.
            std::vector<int> open;
            model.OpenColumns(open);
            for (const int column : open) {
                model.SettleColumn(column);
            }
            ReferenceFall(reference);
            // The holes, now at the top of their chains, are left for the fill of the next move.
            ASSERT_EQ(Cells(model), Cells(reference)) << "round " << round << " move " << move;
        }
    }
}

// Weights past the first `unique` entries must be ignored: in the first case ids 3 to 5 weigh 90
// each but only 3 ids are in play. In the last, ids 0 and 1 are in play with no weight, which
// leaves 2.
TEST_F(BoardGenerationTest, OnlyIdsInPlayWithAPositiveWeightAreDrawn) {
    struct Case {
        std::vector<int> weights;
        int unique;
        std::set<int> allowed;
    } cases[] = {
        {{10, 10, 10, 90, 90, 90}, 3, {0, 1, 2}},
        {{10, 0, 10, 10, 10, 10}, 6, {0, 2, 3, 4, 5}},
        {{0, 0, 5, 10, 10, 10}, 3, {2}},
    };
    for (const auto& c : cases) {
        NumberGenerator numbers(c.weights, c.unique, Random::Game());
        std::set<int> seen;
        for (int i = 0; i < 600; ++i) {
            seen.insert(numbers.GetRandomId());
        }
        // Comparing the sets works both ways: a forbidden id fails, and so does an allowed one
        // that never came up. 600 draws make a miss by chance negligible.
        EXPECT_EQ(seen, c.allowed);
    }
}

TEST_F(BoardGenerationTest, DrawsGiveTheIdsAndLeaveTheRandomSourceAsTheDistributionDoes) {
    // Small sums are drawn through a table, large ones through the distribution itself.
    struct Case {
        // The cases include zero and negative weights, a list with no positive weight, no ids in
        // play, and two weights whose sum of 4000000000 does not fit a signed 32-bit integer.
        std::vector<int> weights;
        int unique;
    } cases[] = {
        {{10, 10, 10, 10, 10, 10}, 6}, {{1, 0, 30, 5, 0, 60}, 6},
        {{14, 10, 14, 10, 14, 10}, 4}, {{10, -5, 10, 0, 0, 0}, 3},
        {{0, 0, 0, 0, 0, 0}, 6},       {{7, 7, 7, 7, 7, 7}, 0},
        {{1, 1, 9000, 1, 1, 1}, 6},    {{2000000000, 2000000000, 5, 0, 0, 0}, 3},
    };
    for (const auto& c : cases) {
        Random::Seed(99);
        NumberGenerator numbers(c.weights, c.unique, Random::Game());
        std::vector<int> drawn;
        for (int i = 0; i < 500; ++i) {
            drawn.push_back(numbers.GetRandomId());
        }
        // One more number is taken as a probe: it matches the one drawn after the distribution
        // only if both sides used the source equally.
        const std::uint32_t after = Random::Next();

        Random::Seed(99);
        // Gets just the first `unique` weights, since the distribution has no such count of its
        // own; with `unique` at 0 the list is empty.
        const TilesRandomDistribution distribution(
            std::vector<std::int32_t>(c.weights.begin(), c.weights.begin() + c.unique));
        std::vector<int> expected;
        for (int i = 0; i < 500; ++i) {
            expected.push_back(distribution.GetNextRandomValue());
        }
        EXPECT_EQ(drawn, expected) << c.weights[0] << " " << c.weights[2] << " of " << c.unique;
        EXPECT_EQ(after, Random::Next()) << c.weights[0] << " " << c.weights[2] << " of " << c.unique;
    }
}

// Fill goes row by row, so the three holes are announced as 0 0, 0 2 and 1 1. The grid state
// decides only whether a tile is announced, not whether it is made.
TEST_F(BoardGenerationTest, RefillAnnouncesNewTilesTopRowFirstDuringPlayOnly) {
    auto model = ModelFromTokens({
        ". 1 .",
        "2 . 3",
    });
    TileGenerator tiles(
        run, model.get(),
        std::make_unique<NumberGenerator>(std::vector<int>{10, 10, 10, 10, 10, 10}, 6, Random::Game()));
    std::vector<std::pair<int, int>> spawned;
    run.Events.TileSpawnAbove->Subscribe(
        &spawned, [&](const MatchCore::TilePtr& t) { spawned.emplace_back(t->Row(), t->Column()); });
    // Must be set before Fill, as the announcements are expected only in the Game state.
    run.Info.GridState->SetValue(GridStates::Game);
    tiles.Fill();
    EXPECT_EQ(spawned, (std::vector<std::pair<int, int>>{{0, 0}, {0, 2}, {1, 1}}));
    tiles.Fill();  // a full board: nothing
    EXPECT_EQ(spawned.size(), 3u);

    run.Info.GridState->SetValue(GridStates::Preparing);
    model->SetTile(0, 0, nullptr);
    tiles.Fill();
    // The count stays at 3 although a tile was added; the next check confirms that the hole was
    // really filled.
    EXPECT_EQ(spawned.size(), 3u);
    EXPECT_TRUE(model->Tiles(0, 0));
}

}  // namespace
