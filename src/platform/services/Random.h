#pragma once

#include <cstdint>
#include <random>

// One seeded random source. The engine is std::mt19937 (fully specified by the standard) and the
// mapping to ranges is our own, not the library's distributions, so a seed replays the same draws on
// every platform.
class RandomSource {
public:
    using State = std::mt19937;

    explicit RandomSource(std::uint32_t seed = 5489u) : engine(seed) {}

    void Seed(std::uint32_t seed) { engine.seed(seed); }
    // Seeds from the system's entropy source; returns the seed used so it can be reported.
    std::uint32_t SeedRandomly();

    // Uniform integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Uniform float in [0, 1).
    float Value();
    // Uniform float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);
    // The raw next 32-bit value.
    std::uint32_t Next() { return static_cast<std::uint32_t>(engine()); }

    // The whole state, to put back later: a saved level run replays its draws.
    const State& SaveState() const { return engine; }
    void RestoreState(const State& state) { engine = state; }

private:
    State engine;
};

// The two sources a thread draws from. The game's (board generation, refill, shuffles, players) is
// the one the static calls use; the game scene's run is handed it, a tool's run draws from one of
// its own. Presentation's (shakes, effects) is separate, so a visual change never changes a seeded
// game.
class Random {
public:
    using State = RandomSource::State;

    // This thread's game source.
    static RandomSource& Game();
    // This thread's presentation source.
    static RandomSource& Presentation();

    // The game source's draws.
    static void Seed(std::uint32_t seed) { Game().Seed(seed); }
    static std::uint32_t SeedRandomly() { return Game().SeedRandomly(); }
    static int Range(int minInclusive, int maxExclusive) { return Game().Range(minInclusive, maxExclusive); }
    static float Value() { return Game().Value(); }
    static float Range(float minInclusive, float maxInclusive) {
        return Game().Range(minInclusive, maxInclusive);
    }
    static std::uint32_t Next() { return Game().Next(); }
    static State SaveState() { return Game().SaveState(); }
    static void RestoreState(const State& state) { Game().RestoreState(state); }
};
