#pragma once

#include <cstdint>

// The state of play.
enum class GameStates : std::int32_t { Preparing = 0, Started = 1, Paused = 2, Tutorial = 3 };

// How the board logic treats removals.
enum class GridStates : std::int32_t { Preparing = 0, Game = 1, Aftergame = 2 };

const char* ToString(GameStates state);
const char* ToString(GridStates state);
