#pragma once

#include <cstdint>

// One weighted entry of a spawn distribution: a tile id and its weight.
class RandomDistributionData {
public:
    RandomDistributionData(std::int32_t value, std::int32_t probability)
        : value(value), probability(probability) {}

    std::int32_t Value() const { return value; }
    std::int32_t Probability() const { return probability; }

private:
    std::int32_t value;
    std::int32_t probability;
};
