/*
 * Checks the weighted draw of tile ids, where the position in the weight list is the id and the
 * weight sets its share of the draws. The constructor turns the weights into entries and a sum and
 * reports weights it cannot use as they are; GetNextRandomValue then draws from the result.
 * Histogram counts many draws, and the tests compare the counts with the expected shares, with
 * some room for chance.
 */
#include "logic/levels/TilesRandomDistribution.h"

#include <gtest/gtest.h>

#include <array>

#include "support/LevelTestSupport.h"

namespace {

class TilesRandomDistributionTest : public ::testing::Test {
protected:
    // How often each id 0..5 is drawn in `draws` draws.
    static std::array<int, 6> Histogram(const TilesRandomDistribution& distribution, int draws) {
        std::array<int, 6> counts{};
        for (int i = 0; i < draws; ++i) {
            const std::int32_t id = distribution.GetNextRandomValue();
            EXPECT_GE(id, 0);
            EXPECT_LT(id, 6);
            // EXPECT does not end the loop, so a wrong id would otherwise be used as an index
            // outside the array.
            if (id >= 0 && id < 6) {
                ++counts[static_cast<size_t>(id)];
            }
        }
        return counts;
    }

    TestSupport::IsolatedGame game;
};

TEST_F(TilesRandomDistributionTest, EntriesAndSum) {
    // Only positive weights become entries, and they keep their original position as the id: 30 is
    // the second entry but still id 2. The sum is 10 + 0 + 30 - 5 = 35.
    const TilesRandomDistribution distribution({10, 0, 30, -5});
    ASSERT_EQ(distribution.Data().size(), 2u);
    EXPECT_EQ(distribution.Data()[0].Value(), 0);
    EXPECT_EQ(distribution.Data()[0].Probability(), 10);
    EXPECT_EQ(distribution.Data()[1].Value(), 2);
    EXPECT_EQ(distribution.Data()[1].Probability(), 30);
    EXPECT_EQ(distribution.Sum(), 35);  // negatives count in the sum
    EXPECT_FALSE(game.Logged(Platform::LogLevel::Error));
}

TEST_F(TilesRandomDistributionTest, WeightsSetTheShares) {
    const auto counts = Histogram(TilesRandomDistribution({10, 0, 30}), 8000);
    EXPECT_EQ(counts[1], 0);
    // 10 of 40 is a quarter, so 2000 of 8000 draws. The standard deviation is about 39, which puts
    // the margin of 200 at roughly five of them.
    EXPECT_NEAR(counts[0], 2000, 200);
    EXPECT_NEAR(counts[2], 6000, 200);

    const auto even = Histogram(TilesRandomDistribution(std::vector<std::int32_t>(6, 10)), 6000);
    for (int count : even) {
        EXPECT_NEAR(count, 1000, 150);
    }
}

TEST_F(TilesRandomDistributionTest, SingleIdsAndNegativeWeights) {
    struct Case {
        std::vector<std::int32_t> weights;
        std::int32_t only;
    };
    // In the second case the sum is 5 - 5 + 5 = 5. The share of id 0 already covers that whole
    // range, so id 2 is never drawn in spite of its weight.
    const std::vector<Case> cases = {{{0, 0, 5}, 2}, {{5, -5, 5}, 0}, {{0, 0, 0, 0, 0, 1}, 5}};
    for (const auto& c : cases) {
        const auto counts = Histogram(TilesRandomDistribution(c.weights), 200);
        EXPECT_EQ(counts[static_cast<size_t>(c.only)], 200) << c.only;
    }
}

TEST_F(TilesRandomDistributionTest, UnusableWeightsFallBackToEqualWeights) {
    // Three ways to be unusable: all zero, all negative, and a positive weight outweighed by a
    // negative one, as 5 - 10 + 0 = -5.
    for (const std::vector<std::int32_t>& weights :
         {std::vector<std::int32_t>{0, 0, 0}, std::vector<std::int32_t>{-1, -2, -3},
          std::vector<std::int32_t>{5, -10, 0}}) {
        game.LogLines().Clear();
        const TilesRandomDistribution distribution(weights);
        EXPECT_TRUE(game.Logged(Platform::LogLevel::Error));
        const auto counts = Histogram(distribution, 3000);
        for (size_t id = 0; id < 3; ++id) {
            EXPECT_NEAR(counts[id], 1000, 150) << id;
        }
        // The equal weights go to the three ids of the list and to no id beyond it.
        EXPECT_EQ(counts[3], 0);
    }
    EXPECT_EQ(game.LogLines().Lines().back().Text,
              "Spawn distribution [5, -10, 0] has no usable weight; the 3 tile ids get equal weights");
}

TEST_F(TilesRandomDistributionTest, EmptyInputAlwaysDrawsZero) {
    const TilesRandomDistribution distribution({});
    EXPECT_TRUE(game.Logged(Platform::LogLevel::Error));
    // Without any id to choose from, a draw still returns a number instead of failing.
    EXPECT_EQ(distribution.GetNextRandomValue(), 0);
    EXPECT_EQ(distribution.GetNextRandomValue(), 0);
}

TEST_F(TilesRandomDistributionTest, HugeWeightsAreScaledIntoTheDrawRange) {
    // Each weight fits into an int32, but their sum of 4,000,000,000 does not. Scaling has to keep
    // the proportions, so both ids still get half the draws.
    const std::int32_t big = 2'000'000'000;
    const auto counts = Histogram(TilesRandomDistribution({big, 0, big}), 4000);
    EXPECT_TRUE(game.Logged(Platform::LogLevel::Error));
    EXPECT_NEAR(counts[0], 2000, 200);
    EXPECT_NEAR(counts[2], 2000, 200);
}

TEST_F(TilesRandomDistributionTest, ASeedReplaysTheDraws) {
    const TilesRandomDistribution distribution({3, 1, 4, 1, 5, 9});
    // The generator is shared, so nothing else may draw between a Seed and the loop after it, or
    // the two runs would drift apart.
    Random::Seed(99);
    std::vector<std::int32_t> first;
    for (int i = 0; i < 50; ++i) {
        first.push_back(distribution.GetNextRandomValue());
    }
    Random::Seed(99);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(distribution.GetNextRandomValue(), first[static_cast<size_t>(i)]);
    }
}

}  // namespace
