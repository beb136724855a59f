#pragma once

#include <vector>

#include "logic/tiles/Tile.h"

namespace MatchCore {

// Tiles resolved together, in the order they were found. The match names its tiles without holding
// them: it lives no longer than the board state it was found on. While a batch is carried out each
// of its tiles stays held by its cell or, once taken, by the removal queue (a batch made while the
// board is made is held by its maker, since that removal drops tiles at once). Whoever keeps tiles
// past that takes holds of its own.
class Match {
public:
    std::vector<Tile*> Tiles;

    int Count() const { return static_cast<int>(Tiles.size()); }
    // The middle entry of the discovery order (the earlier one for an even count). Only valid on a
    // non-empty match.
    Tile* Center() const {
        // Floor of (Count - 1) / 2: -1 for an empty match, which at() rejects.
        const int index = Count() == 0 ? -1 : (Count() - 1) / 2;
        return Tiles.at(static_cast<size_t>(index));
    }
};

}  // namespace MatchCore
