#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "logic/levels/AllTilesData.h"

// Looks up a named row of the objective or spawn-weight table.
class DistributionHelper {
public:
    // The six values of the first row whose name equals `name` ignoring ASCII case; six 10s when no
    // row matches. Index = tile id; the list is the caller's own.
    static std::vector<std::int32_t> GetDistribution(const std::vector<AllTilesData>& distributionData,
                                                     std::string_view name);

    // ASCII case-insensitive equality (non-ASCII bytes must match exactly).
    static bool NamesEqual(std::string_view a, std::string_view b);
};
