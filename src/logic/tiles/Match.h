#pragma once

#include <vector>

#include "logic/tiles/Tile.h"

namespace MatchCore {

// Tiles resolved together, in the order they were found.
class Match {
public:
    std::vector<TilePtr> Tiles;

    int Count() const { return static_cast<int>(Tiles.size()); }
    // The middle entry of the discovery order (the earlier one for an even count). Only valid on a
    // non-empty match.
    const TilePtr& Center() const {
        // Floor of (Count - 1) / 2: -1 for an empty match, which at() rejects.
        const int index = Count() == 0 ? -1 : (Count() - 1) / 2;
        return Tiles.at(static_cast<size_t>(index));
    }
};

}  // namespace MatchCore
