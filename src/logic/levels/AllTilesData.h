#pragma once

#include <cstdint>
#include <string>

// One named row of six values, one per tile id: objective amounts (Targets) or spawn weights
// (TileDistribution) of the levels configuration.
struct AllTilesData {
    std::string Name;
    std::int32_t Tile01;
    std::int32_t Tile02;
    std::int32_t Tile03;
    std::int32_t Tile04;
    std::int32_t Tile05;
    std::int32_t Tile06;

    // Every value set to `defaultValue`, no name.
    explicit AllTilesData(std::int32_t defaultValue = 0)
        : Tile01(defaultValue),
          Tile02(defaultValue),
          Tile03(defaultValue),
          Tile04(defaultValue),
          Tile05(defaultValue),
          Tile06(defaultValue) {}
};
