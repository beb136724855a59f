#pragma once

#include <vector>

#include "logic/levels/PackName.h"
#include "logic/levels/TileSharedData.h"

// The art of one pack: one entry per tile id.
struct TilePack {
    PackName Name = PackName::Sweets;
    std::vector<TileSharedData> TilesData;
};
