// The figures the simulator reports per level: the pass rate's interval, quartiles, the best runs'
// moves and the star scores drawn from the won runs.
#include <gtest/gtest.h>

#include <vector>

#include "LevelStats.h"

namespace {

TEST(PassInterval, IsWilsonsScoreIntervalExactAtTheEnds) {
    struct Case {
        int Wins;
        int Runs;
        double Low;
        double High;
    };
    const Case cases[] = {
        {5, 10, 0.236593, 0.763407},     {0, 10, 0.0, 0.277533},        {10, 10, 0.722467, 1.0},
        {350, 1000, 0.321063, 0.380085}, {1, 1000, 0.000177, 0.005643}, {0, 0, 0.0, 1.0},
    };
    for (const Case& c : cases) {
        const Sim::Interval interval = Sim::PassInterval(c.Wins, c.Runs);
        EXPECT_NEAR(interval.Low, c.Low, 1e-6) << c.Wins << "/" << c.Runs;
        EXPECT_NEAR(interval.High, c.High, 1e-6) << c.Wins << "/" << c.Runs;
    }
}

TEST(Quartiles, AreLinearBetweenRanks) {
    EXPECT_FALSE(Sim::QuartilesOf({}));
    const auto one = Sim::QuartilesOf({7});
    ASSERT_TRUE(one);
    EXPECT_DOUBLE_EQ(one->Low, 7);
    EXPECT_DOUBLE_EQ(one->High, 7);
    const auto spread = Sim::QuartilesOf({9, 1, 5, 3, 7});
    ASSERT_TRUE(spread);
    EXPECT_DOUBLE_EQ(spread->Low, 3);
    EXPECT_DOUBLE_EQ(spread->Median, 5);
    EXPECT_DOUBLE_EQ(spread->High, 7);
    EXPECT_DOUBLE_EQ(Sim::Quantile({10, 20}, 0.8), 18);
}

TEST(StarsFromWins, OneForAnyWinThreeForTheBestFifth) {
    EXPECT_FALSE(Sim::StarsFromWins(20, {}));
    // Scores 20 to 29: median 24.5, the best fifth from 27.2.
    std::vector<double> scores;
    for (int score = 29; score >= 20; --score) {
        scores.push_back(score);
    }
    EXPECT_EQ(Sim::StarsFromWins(20, scores), (std::array<std::int32_t, 3>{20, 25, 27}));
    // Every win scoring the same still gives three rising thresholds.
    EXPECT_EQ(Sim::StarsFromWins(20, {20, 20, 20}), (std::array<std::int32_t, 3>{20, 21, 22}));
}

Sim::PlayoutResult Playout(bool won, int movesUsed, int score) {
    Sim::PlayoutResult result;
    result.End = won ? Sim::PlayoutEnd::Won : Sim::PlayoutEnd::Lost;
    result.MovesUsed = movesUsed;
    result.MovesLeft = won ? 20 - movesUsed : 0;
    result.Score = score;
    result.Made[static_cast<size_t>(Sim::MadeKind::Bomb)] = 2;
    result.Shuffles = won ? 0 : 1;
    result.Seconds = 0.001;
    return result;
}

TEST(Summarise, CountsThePlayoutsOfALevel) {
    Sim::LevelInfo info;
    info.Id = 5;
    info.Moves = 20;
    info.Targets = {10, 10, 0};
    info.Stars = {20, 30, 40};
    // Twenty runs: sixteen won with 5 to 20 moves, four lost.
    std::vector<Sim::PlayoutResult> runs;
    for (int moves = 20; moves >= 5; --moves) {
        runs.push_back(Playout(true, moves, 10 + 2 * moves));
    }
    for (int lost = 0; lost < 4; ++lost) {
        runs.push_back(Playout(false, 20, 12));
    }
    const Sim::LevelStats stats = Sim::Summarise(info, "objective", "blast", runs);
    EXPECT_EQ(stats.Playouts, 20);
    EXPECT_EQ(stats.Wins, 16);
    EXPECT_EQ(stats.Lost, 4);
    EXPECT_DOUBLE_EQ(stats.PassRate, 0.8);
    ASSERT_TRUE(stats.MovesUsed);
    EXPECT_DOUBLE_EQ(stats.MovesUsed->Median, 12.5);
    // The best 5 % of twenty runs is the one run that used 5 moves.
    EXPECT_EQ(stats.Best5MovesUsed, 5);
    EXPECT_EQ(stats.WinsByMoves[5], 1);
    EXPECT_EQ(stats.WinsByMoves[20], 1);
    // Scores 20 to 50 by two: two stars from 30 (eleven wins), three from 40 (six wins).
    EXPECT_DOUBLE_EQ(stats.StarShare[0], 0.8);
    EXPECT_DOUBLE_EQ(stats.StarShare[1], 11 / 20.0);
    EXPECT_DOUBLE_EQ(stats.StarShare[2], 6 / 20.0);
    EXPECT_DOUBLE_EQ(stats.MadePerRun[static_cast<size_t>(Sim::MadeKind::Bomb)], 2.0);
    EXPECT_DOUBLE_EQ(stats.ShufflesPerRun, 0.2);
    EXPECT_NEAR(stats.PlayoutsPerSecond, 1000.0, 1e-6);
}

TEST(Summarise, TheBestRunsLostGiveNoBestMoves) {
    Sim::LevelInfo info;
    info.Moves = 20;
    info.Targets = {10};
    const std::vector<Sim::PlayoutResult> runs(10, Playout(false, 20, 5));
    const Sim::LevelStats stats = Sim::Summarise(info, "random", "tap", runs);
    EXPECT_EQ(stats.Wins, 0);
    EXPECT_FALSE(stats.Best5MovesUsed);
    EXPECT_FALSE(stats.MovesUsed);
    EXPECT_FALSE(stats.SuggestedStars);
    EXPECT_DOUBLE_EQ(stats.Pass.Low, 0.0);
}

}  // namespace
