/*
 * Subscribes a selection rule to its run's taps; the handlers are virtual, so the concrete rule
 * receives them.
 */
#include "logic/selection/TileSelector.h"

#include "logic/board/GridModel.h"
#include "logic/core/RunContext.h"
#include "logic/presentation/TileView.h"

namespace MatchCore {

TileSelector::TileSelector(RunContext& run)
    : run(run),
      selectedSubscription(run.Events.TileSelected, this, &TileSelector::OnTileSelected),
      deselectedSubscription(run.Events.TileDeselected, this, &TileSelector::OnTileDeselected) {}

bool TileSelector::IsOnBoard(const TileView& view) const {
    const TilePtr& tile = view.TileData();
    const GridModel* model = run.Container.Model;
    // Without a board model, having a tile is enough.
    if (!tile || !model) {
        return tile != nullptr;
    }
    // Bounds come first; then the cell must hold this very tile, not merely one of equal id.
    return model->Contains(tile->Row(), tile->Column()) && model->Tiles(tile->Row(), tile->Column()) == tile;
}

}  // namespace MatchCore
