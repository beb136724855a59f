/*
 * Pairs each tile of the model with a pooled view. Awake has to run before Start fills the grid,
 * because it sets the model and pack that the fill reads; later tiles arrive one by one through
 * the spawn event. SpawnTile places a view on the tile's own cell and SpawnAbove places it over
 * the column, and both then bind it with Init.
 */
#include "game/presentation/TileLinker.h"

#include "game/presentation/TileViewSpawner.h"
#include "logic/board/GridModel.h"
#include "logic/core/GameEvents.h"
#include "logic/core/RunContext.h"
#include "logic/core/Settings.h"
#include "logic/levels/Level.h"
#include "logic/levels/TileDatabase.h"
#include "platform/services/Log.h"
#include "platform/services/TextFormat.h"

void TileLinker::Awake() {
    const auto& level = run.PlayedLevel();
    packName = level ? level->Pack() : PackName::Colors;
    model = run.Container.Model;
    Log::Info(Platform::Format("Pack name = {0}", std::string(ToString(packName))));
    spawnSubscription = ScopedSubscription(run.Events.TileSpawnAbove, this, &TileLinker::OnTileSpawnAbove);
}

void TileLinker::SpawnAllGrid() {
    if (!model) {
        return;
    }
    for (int row = 0; row < model->Rows(); ++row) {
        for (int column = 0; column < model->Columns(); ++column) {
            if (const auto& tile = model->Tiles(row, column)) {
                SpawnTile(tile);
            }
        }
    }
}

void TileLinker::SpawnTile(const MatchCore::TilePtr& tile) {
    if (!tile || !tileSpawner) {
        return;
    }
    BoardTileView* view = tileSpawner->SpawnTile(tile->Row(), tile->Column());
    if (view) {
        view->Init(tileDatabase ? tileDatabase->GetTileData(tile->Id(), packName) : nullptr, tile);
    }
}

void TileLinker::OnTileSpawnAbove(const MatchCore::TilePtr& tile) {
    SpawnAbove(tile);
}

void TileLinker::SpawnAbove(const MatchCore::TilePtr& tile) {
    if (!tile || !tileSpawner) {
        return;
    }
    // Only the view starts above the board; the tile already has its final row and column.
    BoardTileView* view = tileSpawner->SpawnTile(EntryRow(tile->Row(), tile->Column()), tile->Column());
    if (view) {
        view->Init(tileDatabase ? tileDatabase->GetTileData(tile->Id(), packName) : nullptr, tile);
    }
}

int TileLinker::EntryRow(int row, int column) const {
    if (!stackEntering || !model) {
        return -2;
    }
    // The refill goes down the rows, so the empty cells below this one get the column's later tiles.
    int below = 0;
    for (int r = row + 1; r < model->Rows(); ++r) {
        // Cells that hold no tiles are left out, as no tile will enter for them.
        below += model->IsTileHolder(r, column) && !model->Tiles(r, column) ? 1 : 0;
    }
    // With rows 1 to 3 empty and filled downwards, the tile for row 1 sees two empty cells below
    // and enters at -3, the next at -2, the last at -1. Each then drops four rows, so they keep
    // their spacing.
    return -1 - below;
}
