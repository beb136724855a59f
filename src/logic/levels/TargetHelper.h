#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "logic/levels/AllTilesData.h"

// Looks up the objective amounts of a level.
class TargetHelper {
public:
    // The amount asked of each id when a level's row leaves it no objective at all.
    static constexpr std::int32_t NoObjectiveFallback = 10;

    // The Targets row named `name` in the configuration in force (six 10s when none matches), cut to
    // the UniqueTilesAmount of the level being played (the run in place's). Index = tile id. A row that
    // leaves the level no amount above 0 would be won by its first move: it is replaced by
    // NoObjectiveFallback for every id, with a warning.
    static std::vector<std::int32_t> GetTargets(std::string_view name);

    // The same lookup on given rows and a given tile count, without logging; `fellBack` (optional) says
    // whether the no-objective fallback was used.
    static std::vector<std::int32_t> TargetsOf(const std::vector<AllTilesData>& rows, std::string_view name,
                                               std::int32_t tilesAmount, bool* fellBack = nullptr);
};
