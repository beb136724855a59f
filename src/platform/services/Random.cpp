/*
 * Turns raw 32-bit engine draws into integers and floats, and keeps two separate sources per
 * thread. Until it is seeded, a source starts from the same default seed on any thread.
 */
#include "platform/services/Random.h"

namespace {
thread_local RandomSource game;
thread_local RandomSource presentation;
}  // namespace

std::uint32_t RandomSource::SeedRandomly() {
    std::random_device device;
    std::uint32_t seed = device();
    Seed(seed);
    return seed;
}

int RandomSource::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    // Widened to 64 bits first, since INT_MAX minus INT_MIN does not fit an int.
    const std::uint64_t span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Rejection sampling keeps every value equally likely.
    const std::uint64_t limit = (std::uint64_t{1} << 32) / span * span;
    std::uint64_t value = Next();
    // For a span of 6 the limit is 4294967292; the four draws from there up would favour results 0
    // to 3, so they are drawn again.
    while (value >= limit) {
        value = Next();
    }
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) +
                            static_cast<std::int64_t>(value % span));
}

float RandomSource::Value() {
    // The top 24 bits fit a float exactly, so the largest result is 16777215/16777216, still below
    // 1.
    return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f);
}

float RandomSource::Range(float minInclusive, float maxInclusive) {
    // Dividing by 16777215 instead lets the largest draw give 1, which makes the upper bound
    // reachable.
    const float unit = static_cast<float>(Next() >> 8) * (1.0f / 16777215.0f);
    return minInclusive + (maxInclusive - minInclusive) * unit;
}

RandomSource& Random::Game() {
    return game;
}

RandomSource& Random::Presentation() {
    return presentation;
}
