#include "logic/rules/StarRating.h"

#include <gtest/gtest.h>

#include "logic/levels/Level.h"
#include "support/LevelTestSupport.h"

namespace {

using Scores = std::array<std::int32_t, StarRating::MaxStars>;

TEST(StarRatingTest, StarsCountTheScoresReached) {
    const StarRating rating(Scores{20, 30, 45});
    struct Case {
        int score;
        int stars;
    } cases[] = {{0, 0}, {19, 0}, {20, 1}, {29, 1}, {30, 2}, {44, 2}, {45, 3}, {1000, 3}, {-5, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(rating.Stars(c.score), c.stars) << c.score;
    }
}

TEST(StarRatingTest, TheDerivedScaleFollowsObjectivesSpawnsAndMoves) {
    struct Case {
        const char* name;
        std::vector<std::int32_t> targets;
        std::vector<std::int32_t> weights;
        std::int32_t moves;
        Scores expected;
    } cases[] = {
        // The first level: 10 and 10 of three even ids; a clean win scores about 44.
        {"two of three ids", {10, 10, 0}, {10, 10, 10, 10, 10, 10}, 20, {20, 30, 45}},
        // Objectives on every id: two stars ask for a fifth more than the objectives.
        {"every id", {30, 30, 30}, {10, 10, 10, 10, 10, 10}, 25, {90, 108, 135}},
        // Objectives on rare ids: many more tiles of the common ones go on the way.
        {"rare ids", {8, 8, 0, 0, 0, 0}, {6, 6, 12, 12, 12, 12}, 42, {16, 80, 120}},
        // Weights of ids not in play do not count.
        {"ids in play only", {10, 0, 0}, {10, 10, 10, 1000, 1000, 1000}, 20, {10, 30, 45}},
        // Objectives on ids that never spawn: the share of ids instead.
        {"never spawned", {5, 0, 0, 0}, {0, 10, 10, 10, 10, 10}, 20, {5, 20, 30}},
        // No objectives: by the moves.
        {"no objectives", {0, 0, 0}, {10, 10, 10, 10, 10, 10}, 25, {25, 50, 75}},
        {"nothing at all", {}, {}, 0, {1, 2, 3}},
        // Tiny objectives still give three distinct ascending scores.
        {"one tile", {1, 0, 0, 0, 0, 0}, {10, 10, 10, 10, 10, 10}, 5, {1, 6, 9}},
    };
    for (const auto& c : cases) {
        const StarRating rating = StarRating::Derived(c.targets, c.weights, c.moves);
        EXPECT_EQ(rating.Scores(), c.expected) << c.name;
        EXPECT_LT(rating.Scores()[0], rating.Scores()[1]) << c.name;
        EXPECT_LT(rating.Scores()[1], rating.Scores()[2]) << c.name;
    }
}

TEST(StarRatingTest, ALevelsOwnScoresWinOverTheDerivedScale) {
    TestSupport::IsolatedGame game;
    Platform::Resources::SetOverride(
        "Entities/GeneralConfig",
        R"({"UniqueTilesAmount": {"min": 3, "max": 6}, "Moves": {"min": 5, "max": 99}})");
    LevelConfig config;
    config.Targets.push_back(AllTilesData(0));
    config.Targets[0].Name = "Two";
    config.Targets[0].Tile01 = 10;
    config.Targets[0].Tile02 = 10;
    game.levels.Put(config);

    LevelConfigEntity row;
    row.Lvl = 1;
    row.Pack = "Sweets";
    row.TilesAmount = 3;
    row.Moves = 20;
    row.TargetType = "Two";
    row.SpawnDistribution = "none";  // six 10s
    EXPECT_EQ(StarRating::ForLevel(
                  Level(std::make_shared<const LevelConfigEntity>(row), game.levels.Config().get()))
                  .Scores(),
              (Scores{20, 30, 45}));
    row.StarScores = {25, 50, 70};
    EXPECT_EQ(StarRating::ForLevel(
                  Level(std::make_shared<const LevelConfigEntity>(row), game.levels.Config().get()))
                  .Scores(),
              (Scores{25, 50, 70}));
}

}  // namespace
