#pragma once

#include <vector>

#include "logic/levels/AllTilesData.h"

// A configuration holding only the spawn-weight table, in the shape of the levels configuration's.
struct TileDistributionConfig {
    std::vector<AllTilesData> TileDistribution;
};
