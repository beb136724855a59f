#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "logic/levels/AllTilesData.h"

// Turns a Targets row into a level's objective amounts.
class TargetHelper {
public:
    // The amount asked of each id when a level's row leaves it no objective at all.
    static constexpr std::int32_t NoObjectiveFallback = 10;

    // The objective amounts of level `levelId` from its Targets row `row` (named `name`, index = tile
    // id), cut to the level's `tilesAmount` ids. A row that leaves the level no amount above 0 would
    // be won by its first move: it is replaced by NoObjectiveFallback for every id, with a warning.
    static std::vector<std::int32_t> LevelTargets(std::vector<std::int32_t> row, std::string_view name,
                                                  std::int32_t tilesAmount, std::int32_t levelId);

    // The same cut on the row named `name` of given rows (six 10s when none matches), without
    // logging; `fellBack` (optional) says whether the no-objective fallback was used.
    static std::vector<std::int32_t> TargetsOf(const std::vector<AllTilesData>& rows, std::string_view name,
                                               std::int32_t tilesAmount, bool* fellBack = nullptr);

    // `row` cut to `tilesAmount` ids, the fallback put in when it asks for nothing; no logging.
    static std::vector<std::int32_t> Cut(std::vector<std::int32_t> row, std::int32_t tilesAmount,
                                         bool* fellBack = nullptr);
};
