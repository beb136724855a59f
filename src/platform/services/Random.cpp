#include "platform/services/Random.h"

std::mt19937& Random::Engine() {
    static std::mt19937 engine(5489u);
    return engine;
}

void Random::Seed(std::uint32_t seed) {
    Engine().seed(seed);
}

std::uint32_t Random::SeedRandomly() {
    std::random_device device;
    std::uint32_t seed = device();
    Seed(seed);
    return seed;
}

std::uint32_t Random::Next() {
    return static_cast<std::uint32_t>(Engine()());
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    const std::uint64_t span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Rejection sampling keeps every value equally likely.
    const std::uint64_t limit = (std::uint64_t{1} << 32) / span * span;
    std::uint64_t value = Next();
    while (value >= limit) {
        value = Next();
    }
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) +
                            static_cast<std::int64_t>(value % span));
}

float Random::Value() {
    return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f);
}

float Random::Range(float minInclusive, float maxInclusive) {
    const float unit = static_cast<float>(Next() >> 8) * (1.0f / 16777215.0f);
    return minInclusive + (maxInclusive - minInclusive) * unit;
}

Random::State Random::SaveState() {
    return Engine();
}

void Random::RestoreState(const State& state) {
    Engine() = state;
}
