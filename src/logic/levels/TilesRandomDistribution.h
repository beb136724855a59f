#pragma once

#include <cstdint>
#include <vector>

#include "logic/levels/RandomDistributionData.h"

class RandomSource;

// Weighted random tile ids, drawn with replacement from a random source. Index = tile id; weights of
// 0 or less are never drawn.
class TilesRandomDistribution {
public:
    // Input with no positive weight, or whose sum is not positive, cannot be drawn from: it falls back
    // to equal weights over all the ids given, with an error line. Empty input always draws 0.
    explicit TilesRandomDistribution(const std::vector<std::int32_t>& data);

    // One draw from `random`; none for empty input.
    std::int32_t GetNextRandomValue(RandomSource& random) const;
    // One draw from the thread's game source.
    std::int32_t GetNextRandomValue() const;
    // The id a draw in [0, Sum()) stands for; GetNextRandomValue is ValueAt of one uniform draw.
    std::int32_t ValueAt(std::int32_t draw) const;

    const std::vector<RandomDistributionData>& Data() const { return data; }
    std::int32_t Sum() const { return sum; }

private:
    std::vector<RandomDistributionData> data;
    std::int32_t sum = 0;
};
