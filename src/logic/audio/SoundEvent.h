#pragma once

#include <cstdint>

// The sounds game code can request by name.
// Feedback sounds follow the first five: a super element made, one fired, a combo fired, an objective
// finished, a star reached, and a tap that breaks off a selection.
enum class SoundEvent : std::int32_t {
    TileTap = 0,
    UITap = 1,
    Win = 2,
    Lose = 3,
    MatchRising = 4,
    SuperMade = 5,
    SuperFired = 6,
    ComboFired = 7,
    ObjectiveDone = 8,
    StarEarned = 9,
    WrongTap = 10,
};
inline constexpr std::int32_t SoundEventCount = 11;

const char* ToString(SoundEvent soundEvent);
