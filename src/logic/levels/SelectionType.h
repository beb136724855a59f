#pragma once

#include <cstdint>

// The selection rule of the game. A rules asset may hold another integer; it is kept as read and
// then no selector matches it.
enum class SelectionType : std::int32_t { TapOnTiles = 0, BlastTap = 1 };

const char* ToString(SelectionType selection);
