#pragma once

#include <memory>
#include "logic/core/RunContext.h"

#include "logic/board/super/SuperElementType.h"
#include "logic/tiles/Tile.h"

namespace MatchCore {
class GridModel;
}

namespace SuperElements {

// What a tile carries on top of its id: when fired it clears an area. A blast never removes
// anything itself: it hands each covered cell's tile to the run's match handler (MatchCore::RemoveTile).
class SuperElement {
public:
    // Throws ArgumentNullError("model") for a null model.
    explicit SuperElement(MatchCore::GridModel* model);
    virtual ~SuperElement() = default;
    SuperElement(const SuperElement&) = delete;
    SuperElement& operator=(const SuperElement&) = delete;

    virtual SuperElementType Type() const = 0;
    // Runs the blast around the carrying tile (its cell, and its id for the colour kinds).
    virtual void Action(RunContext& run, const MatchCore::TilePtr& tileData) = 0;

protected:
    // Announces the tile the model holds in (row, column) now, which may be none.
    void FireCell(RunContext& run, int row, int column) const;

    MatchCore::GridModel* model;
};

}  // namespace SuperElements
