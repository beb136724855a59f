#include <gtest/gtest.h>
#include "logic/core/RunContext.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "logic/core/Settings.h"
#include "logic/levels/Level.h"
#include "logic/levels/LevelConfig.h"
#include "logic/session/FlowHolder.h"
#include "support/BoardFixture.h"

namespace {

using MatchCore::FlowHolder;
using MatchCore::PresetBoard;

// A board shape: cell codes (0 ordinary, 1 block, 2 glass) and no tiles.
PresetBoard Shape(int rows, int columns, const std::function<int(int, int)>& code) {
    PresetBoard shape;
    for (int row = 0; row < rows; ++row) {
        auto& line = shape.Cells.emplace_back();
        for (int column = 0; column < columns; ++column) {
            line.push_back({code(row, column), -1, 0});
        }
    }
    return shape;
}

// Blocks and glass scattered by a seed of its own (not the shared random source).
PresetBoard ScatteredShape(int rows, int columns, std::uint32_t seed) {
    return Shape(rows, columns, [seed](int row, int column) {
        std::uint32_t h = seed * 2654435761u ^ static_cast<std::uint32_t>(row * 131 + column * 7919);
        h ^= h >> 13;
        h *= 0x5bd1e995u;
        h ^= h >> 15;
        const std::uint32_t roll = h % 10;
        return roll < 2 ? 1 : (roll == 2 ? 2 : 0);
    });
}

struct Outcome {
    std::string board;
    int passes = 0;
    std::array<std::uint32_t, 4> nextDraws{};  // the random source's next values after generation
    bool tilesKnowTheirCells = true;

    bool operator==(const Outcome&) const = default;
};

class FirstBoardGeneratorTest : public LogicTest {
protected:
    void SetUp() override {
        LogicTest::SetUp();
        // A spawn row with weights of 0 among the ids in play.
        auto config = std::make_shared<LevelConfig>();
        AllTilesData skewed(0);
        skewed.Name = "skewed";
        skewed.Tile01 = 1;
        skewed.Tile03 = 30;
        skewed.Tile04 = 5;
        skewed.Tile06 = 60;
        config->TileDistribution.push_back(skewed);
        levels = config;
        Scenario::UseWideClamps();
        Settings::SetGameRules(Scenario::RulesFor(true));
    }

    void UseLevel(const PresetBoard& shape, int tilesAmount, bool skewed) {
        auto entity = std::make_shared<LevelConfigEntity>();
        entity->Rows = shape.Rows();
        entity->Columns = shape.Columns();
        entity->TilesAmount = tilesAmount;
        entity->Moves = 20;
        entity->Pack = "Colors";
        entity->SpawnDistribution = skewed ? "skewed" : "";
        run.Level = std::make_shared<Level>(entity, levels.get());
    }

    // The first board on a shape, from a seed, by the grid of ids or by the tile passes.
    // Each on a fresh context of the level in use.
    Outcome Generate(const PresetBoard& shape, std::uint32_t seed, bool byPasses) const {
        RunContext fresh;
        fresh.Level = run.Level;
        fresh.Rules = run.Rules;
        fresh.UseTime(&run.GameClock(), &run.GameRandom());
        FlowHolder flow(fresh);
        flow.Init(&shape);  // the logic composed on the shape's cells, no tile placed
        fresh.Info.GridState->SetValue(GridStates::Preparing);
        Random::Seed(seed);
        if (byPasses) {
            flow.GenerateWithoutMatchesByPasses();
        } else {
            flow.GenerateWithoutMatches();
        }
        Outcome outcome;
        outcome.board = Scenario::BoardLine(*flow.Model());
        outcome.passes = flow.GenerationPasses();
        for (auto& value : outcome.nextDraws) {
            value = Random::Next();
        }
        const auto* model = flow.Model();
        for (int row = 0; row < model->Rows(); ++row) {
            for (int column = 0; column < model->Columns(); ++column) {
                const auto& tile = model->Tiles(row, column);
                if (tile && (tile->Row() != row || tile->Column() != column)) {
                    outcome.tilesKnowTheirCells = false;
                }
            }
        }
        return outcome;
    }

    // The levels the test's level takes its spawn row from.
    std::shared_ptr<const LevelConfig> levels;
};

TEST_F(FirstBoardGeneratorTest, GivesTheBoardAndRandomStateOfThePassesOverManySeedsAndShapes) {
    const auto all = [](int, int) { return 0; };
    struct Case {
        std::string name;
        PresetBoard shape;
    };
    std::vector<Case> shapes = {
        {"10x10", Shape(10, 10, all)},
        {"9x9", Shape(9, 9, all)},
        {"7x4", Shape(7, 4, all)},
        {"1x1", Shape(1, 1, all)},
        {"1x6", Shape(1, 6, all)},
        {"6x1", Shape(6, 1, all)},
        {"3x3", Shape(3, 3, all)},
        // A block in the middle of every other column, a column of blocks, a glass row.
        {"blocks", Shape(9, 8,
                         [](int row, int column) {
                             if (column == 5) {
                                 return 1;
                             }
                             if (row == 4 && column % 2 == 0) {
                                 return 1;
                             }
                             return row == 7 ? 2 : 0;
                         })},
        // Isolated holders: no two cells touch, so no pass ever finds a pair.
        {"checker", Shape(6, 6, [](int row, int column) { return (row + column) % 2; })},
    };
    for (std::uint32_t s = 1; s <= 12; ++s) {
        shapes.push_back({"scattered" + std::to_string(s),
                          ScatteredShape(3 + static_cast<int>(s % 8), 4 + static_cast<int>(s * 3 % 7), s)});
    }

    const int amounts[] = {1, 2, 3, 5, 6};
    int earlyEnds = 0;
    int fullRuns = 0;
    int cases = 0;
    for (size_t shapeIndex = 0; shapeIndex < shapes.size(); ++shapeIndex) {
        const Case& c = shapes[shapeIndex];
        for (int amount : amounts) {
            for (bool skewed : {false, true}) {
                UseLevel(c.shape, amount, skewed);
                for (std::uint32_t seed : {1u, 77u, 3478997387u}) {
                    const std::uint32_t mixed =
                        seed + static_cast<std::uint32_t>(shapeIndex * 1000 + static_cast<size_t>(amount));
                    const Outcome fast = Generate(c.shape, mixed, false);
                    const Outcome plain = Generate(c.shape, mixed, true);
                    EXPECT_EQ(fast.board, plain.board) << c.name << " ids " << amount << " seed " << mixed;
                    EXPECT_EQ(fast.passes, plain.passes) << c.name << " ids " << amount << " seed " << mixed;
                    EXPECT_EQ(fast.nextDraws, plain.nextDraws)
                        << c.name << " ids " << amount << " seed " << mixed;
                    EXPECT_TRUE(fast.tilesKnowTheirCells) << c.name;
                    earlyEnds += fast.passes < FlowHolder::MaxGenerationPasses ? 1 : 0;
                    fullRuns += fast.passes == FlowHolder::MaxGenerationPasses ? 1 : 0;
                    ++cases;
                }
            }
        }
    }
    // The table reaches both ends of the loop: a check without a pair, and all fifty passes.
    EXPECT_GT(earlyEnds, cases / 10);
    EXPECT_GT(fullRuns, cases / 10);
}

TEST_F(FirstBoardGeneratorTest, InitMakesAFullBoardOfFreshTilesAndRaisesNothing) {
    UseLevel(Shape(10, 10, [](int, int) { return 0; }), 5, false);
    int raised = 0;
    run.Events.Matches->Subscribe(&raised, [&](const std::vector<MatchCore::Match>&) { ++raised; });
    run.Events.TileDataMatch->Subscribe(&raised, [&](const MatchCore::TilePtr&) { ++raised; });
    run.Events.TilesPositionUpdate->Subscribe(&raised, [&] { ++raised; });
    run.Events.TileSpawnAbove->Subscribe(&raised, [&](const MatchCore::TilePtr&) { ++raised; });
    FlowHolder flow(run);
    flow.Init();
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(flow.GenerationPasses(), FlowHolder::MaxGenerationPasses);
    for (int row = 0; row < 10; ++row) {
        for (int column = 0; column < 10; ++column) {
            const auto& tile = flow.Model()->Tiles(row, column);
            ASSERT_TRUE(tile);
            EXPECT_EQ(tile.use_count(), 1);  // held by its cell alone
            EXPECT_FALSE(tile->SuperElement());
        }
    }
}

}  // namespace

TEST_F(FirstBoardGeneratorTest, AListenerAfterTheBoardLogicMeetsAPassBatchsTilesAsFound) {
    // A pass's removals drop their tiles at once and its refill makes new tiles in recycled memory;
    // the batch names its tiles, so they must stay held until every listener has run.
    const PresetBoard shape = Shape(8, 8, [](int, int) { return 0; });
    UseLevel(shape, 2, false);
    struct Seen {
        int Row, Column, Id;
    };
    std::vector<Seen> found;
    int batches = 0;
    int changed = 0;
    run.Events.Matches->Subscribe(&found, [&](const std::vector<MatchCore::Match>& matches) {
        found.clear();
        for (const auto& match : matches) {
            for (const MatchCore::Tile* tile : match.Tiles) {
                found.push_back({tile->Row(), tile->Column(), tile->Id()});
            }
        }
    });
    FlowHolder flow(run);
    flow.Init(&shape);
    run.Events.Matches->Subscribe(&batches, [&](const std::vector<MatchCore::Match>& matches) {
        ++batches;
        size_t at = 0;
        for (const auto& match : matches) {
            for (const MatchCore::Tile* tile : match.Tiles) {
                const Seen& seen = found[at++];
                changed += tile->Row() != seen.Row || tile->Column() != seen.Column || tile->Id() != seen.Id;
            }
        }
    });
    run.Info.GridState->SetValue(GridStates::Preparing);
    Random::Seed(7);
    flow.GenerateWithoutMatchesByPasses();
    EXPECT_GT(batches, 1);
    EXPECT_EQ(changed, 0);
}
