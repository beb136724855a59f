/*
 * Holds what the super elements share: type names, the checked board model and the firing of one
 * cell. Subclasses choose the cells in Action, and FireCell hands each cell's tile to RemoveTile.
 */
#include "logic/board/super/SuperElement.h"

#include "logic/board/GridModel.h"
#include "logic/board/MatchHandler.h"
#include "logic/core/RunContext.h"
#include "logic/util/ArgumentNullError.h"

namespace SuperElements {

const char* ToString(SuperElementType type) {
    switch (type) {
        case SuperElementType::RocketVertical:
            return "RocketVertical";
        case SuperElementType::RocketHorizontal:
            return "RocketHorizontal";
        case SuperElementType::Bomb:
            return "Bomb";
        case SuperElementType::ColorKiller:
            return "ColorKiller";
        case SuperElementType::CrossRocket:
            return "CrossRocket";
        case SuperElementType::SuperCrossRocket:
            return "SuperCrossRocket";
        case SuperElementType::SuperBomb:
            return "SuperBomb";
        case SuperElementType::ColorRockets:
            return "ColorRockets";
        case SuperElementType::ColorBombs:
            return "ColorBombs";
        case SuperElementType::Annihilator:
            return "Annihilator";
        case SuperElementType::Rocket:
            return "Rocket";
        case SuperElementType::ColorPerformer:
            return "ColorPerformer";
    }
    // The switch has no default, so compilers can warn when a new enumerator lacks a name; a value
    // outside the cases ends here.
    return "Unknown";
}

SuperElement::SuperElement(MatchCore::GridModel* model) : model(model) {
    ArgumentNullError::ThrowIfNull(model, "model");
}

// Does no range check of its own, so callers clip row and column to the board. An empty cell is
// not filtered out either: its null pointer goes on to RemoveTile.
void SuperElement::FireCell(RunContext& run, int row, int column) const {
    // Copy the cell's tile first: the handler empties the cell while the notification runs.
    MatchCore::TilePtr tile = model->Tiles(row, column);
    // The local pointer also keeps the tile object alive until this call returns.
    MatchCore::RemoveTile(run, tile);
}

}  // namespace SuperElements
