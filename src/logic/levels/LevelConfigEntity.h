#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One level row of the levels configuration; sizes, tile count and moves are clamped when read
// through Level.
struct LevelConfigEntity {
    // Level id; ids of 0 or less count as no level where a lost level is remembered.
    std::int32_t Lvl = 0;
    // A PackName name; anything else makes the level pick a pack at random.
    std::string Pack;
    std::int32_t Rows = 0;
    std::int32_t Columns = 0;
    // Index of the board shape among the shapes of this size; 0 is the full board.
    std::int32_t GridShape = 0;
    std::int32_t TilesAmount = 0;
    std::int32_t Moves = 0;
    // Name of the Targets row with this level's objectives.
    std::string TargetType;
    // Name of the TileDistribution row with this level's spawn weights.
    std::string SpawnDistribution;
    // Optional: the scores that earn one, two and three stars (three ascending positive numbers).
    // Empty when the row has none or they are unusable; the stars then follow a derived scale.
    std::vector<std::int32_t> StarScores;
};
