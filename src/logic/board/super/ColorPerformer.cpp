/*
 * Walks the board for tiles with the carrier's id and leaves the effect on each to OnColorMatch.
 * The bomb and rocket variants first give the tile a new super element, then report the change and
 * fire the cell.
 */
#include "logic/board/super/ColorPerformer.h"

#include "logic/board/GridModel.h"
#include "logic/board/super/Bomb.h"
#include "logic/board/super/Rocket.h"
#include "logic/core/RunContext.h"
#include "platform/services/Random.h"

namespace SuperElements {

void ColorPerformer::Action(RunContext& run, const MatchCore::TilePtr& tileData) {
    // The carrier's own tile matches too if it is still on the board when the walk gets there.
    const int id = tileData->Id();
    for (int row = 0; row < model->Rows(); ++row) {
        for (int column = 0; column < model->Columns(); ++column) {
            const MatchCore::TilePtr& tile = model->Tiles(row, column);
            if (tile && tile->Id() == id) {
                OnColorMatch(run, row, column);
            }
        }
    }
}

void ColorBombs::OnColorMatch(RunContext& run, int row, int column) {
    // Must come before FireCell, which removes the tile that carries the bomb; an element already
    // on the tile is replaced.
    model->Tiles(row, column)->AssignSuperElement(std::make_shared<Bomb>(model));
    model->TileChanged(row, column);
    FireCell(run, row, column);
}

void ColorRockets::OnColorMatch(RunContext& run, int row, int column) {
    std::shared_ptr<SuperElement> rocket;
    // The draw is 0 or 1: 1 makes a horizontal rocket, 0 a vertical one.
    if (run.GameRandom().Range(0, 2) == 1) {
        rocket = std::make_shared<HorizontalRocket>(model);
    } else {
        rocket = std::make_shared<VerticalRocket>(model);
    }
    model->Tiles(row, column)->AssignSuperElement(std::move(rocket));
    model->TileChanged(row, column);
    FireCell(run, row, column);
}

}  // namespace SuperElements
