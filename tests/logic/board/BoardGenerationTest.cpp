#include <gtest/gtest.h>
#include "logic/core/RunContext.h"

#include <cstdint>
#include <set>

#include "logic/board/EnvironmentGenerator.h"
#include "logic/board/TileGenerator.h"
#include "logic/levels/TilesRandomDistribution.h"
#include "support/BoardFixture.h"

namespace {

using MatchCore::EnvironmentGenerator;
using MatchCore::GridModel;
using MatchCore::NumberGenerator;
using MatchCore::TileGenerator;

class BoardGenerationTest : public LogicTest {};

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

    TileGenerator tiles(&model,
                        std::make_unique<NumberGenerator>(std::vector<int>{10, 10, 10, 10, 10, 10}, 6));
    tiles.Fill();
    EXPECT_FALSE(model.Tiles(1, 0));  // blocks never hold a tile
    EXPECT_TRUE(model.Tiles(3, 0));
    for (int r = 0; r < 4; ++r) {
        EXPECT_FALSE(model.Tiles(r, 1));
    }
}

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
        NumberGenerator numbers(c.weights, c.unique);
        std::set<int> seen;
        for (int i = 0; i < 600; ++i) {
            seen.insert(numbers.GetRandomId());
        }
        EXPECT_EQ(seen, c.allowed);
    }
}

TEST_F(BoardGenerationTest, DrawsGiveTheIdsAndLeaveTheRandomSourceAsTheDistributionDoes) {
    // Small sums are drawn through a table, large ones through the distribution itself.
    struct Case {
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
        NumberGenerator numbers(c.weights, c.unique);
        std::vector<int> drawn;
        for (int i = 0; i < 500; ++i) {
            drawn.push_back(numbers.GetRandomId());
        }
        const std::uint32_t after = Random::Next();

        Random::Seed(99);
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

TEST_F(BoardGenerationTest, RefillAnnouncesNewTilesTopRowFirstDuringPlayOnly) {
    auto model = ModelFromTokens({
        ". 1 .",
        "2 . 3",
    });
    TileGenerator tiles(model.get(),
                        std::make_unique<NumberGenerator>(std::vector<int>{10, 10, 10, 10, 10, 10}, 6));
    std::vector<std::pair<int, int>> spawned;
    RunContext::Current().Events.TileSpawnAbove->Subscribe(
        &spawned, [&](const MatchCore::TilePtr& t) { spawned.emplace_back(t->Row(), t->Column()); });
    RunContext::Current().Info.GridState->SetValue(GridStates::Game);
    tiles.Fill();
    EXPECT_EQ(spawned, (std::vector<std::pair<int, int>>{{0, 0}, {0, 2}, {1, 1}}));
    tiles.Fill();  // a full board: nothing
    EXPECT_EQ(spawned.size(), 3u);

    RunContext::Current().Info.GridState->SetValue(GridStates::Preparing);
    model->SetTile(0, 0, nullptr);
    tiles.Fill();
    EXPECT_EQ(spawned.size(), 3u);
    EXPECT_TRUE(model->Tiles(0, 0));
}

}  // namespace
