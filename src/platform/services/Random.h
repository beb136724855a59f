#pragma once

#include <cstdint>
#include <random>

// The one shared random source of the game. Every draw in the game goes through here, so a seed
// replays the same game on every platform: the engine is std::mt19937 (fully specified by the
// standard) and the mapping to ranges is our own, not the library's distributions.
class Random {
public:
    // Re-seeds the shared generator.
    static void Seed(std::uint32_t seed);
    // Seeds from the system's entropy source; returns the seed used so it can be reported.
    static std::uint32_t SeedRandomly();

    // Uniform integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Uniform float in [0, 1).
    static float Value();
    // Uniform float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);

    // The raw next 32-bit value.
    static std::uint32_t Next();

    // The whole state of the source, to put back later: a saved level run replays its draws.
    using State = std::mt19937;
    static State SaveState();
    static void RestoreState(const State& state);

private:
    static std::mt19937& Engine();
};
