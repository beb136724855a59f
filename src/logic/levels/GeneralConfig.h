#pragma once

#include <cstdint>
#include <string>

#include "logic/levels/ClampedInt.h"
#include "platform/services/Json.h"

// Game-wide board and level limits (asset "Entities/GeneralConfig").
struct GeneralConfig {
    // World size of one board cell.
    float TileSize = 0.45f;
    // Vertical offset of the board.
    float HeightOffset = 0;
    // Lowest level index the random fallbacks of level selection may pick.
    std::int32_t MinRandomLevelIndex = 10;
    // Optional: a player past the last level plays the level last lost, else a random one. Off, the
    // game says every level is won and offers replays of the won levels.
    bool RandomLevelAfterLast = false;
    ClampedInt Rows;
    ClampedInt Columns;
    ClampedInt UniqueTilesAmount;
    ClampedInt Moves;

    // Reads the asset's object. Absent keys keep the start values; values of the wrong type keep
    // them too, with a warning; ranges the board cannot use are corrected, with a warning. `damage`
    // (optional) says why the result cannot size a level: the text is not an object, or one of the
    // four ranges is absent or not an object of two numbers (their start values, 0..0, make boards
    // of no cells and levels of no moves). It stays empty otherwise.
    static GeneralConfig FromJson(const Platform::Json::Value& json, std::string* damage = nullptr);
};
