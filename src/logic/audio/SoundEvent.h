#pragma once

#include <cstdint>

// The sounds game code can request by name.
enum class SoundEvent : std::int32_t { TileTap = 0, UITap = 1, Win = 2, Lose = 3, MatchRising = 4 };

const char* ToString(SoundEvent soundEvent);
