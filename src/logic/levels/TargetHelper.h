#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

// Looks up the objective amounts of a level.
class TargetHelper {
public:
    // The Targets row named `name` in the configuration in force (six 10s when none matches), cut to
    // the UniqueTilesAmount of the level being played. Index = tile id.
    static std::vector<std::int32_t> GetTargets(std::string_view name);
};
