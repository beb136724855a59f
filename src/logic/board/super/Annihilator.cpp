/*
 * Fires every occupied cell, row by row, wherever the carrier stands.
 */
#include "logic/board/super/Annihilator.h"

#include "logic/board/GridModel.h"

namespace SuperElements {

void Annihilator::Action(RunContext& run, const MatchCore::TilePtr&) {
    for (int row = 0; row < model->Rows(); ++row) {
        for (int column = 0; column < model->Columns(); ++column) {
            // Tested when the walk reaches the cell, so one emptied by earlier firing is skipped.
            if (model->Tiles(row, column)) {
                FireCell(run, row, column);
            }
        }
    }
}

}  // namespace SuperElements
