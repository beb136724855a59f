/*
 * Fires a square around the carrier, clipped to the board, with its size taken from the virtual
 * BlastRadius.
 */
#include "logic/board/super/Bomb.h"

#include <algorithm>

#include "logic/board/GridModel.h"

namespace SuperElements {

void Bomb::Action(RunContext& run, const MatchCore::TilePtr& tileData) {
    const int radius = BlastRadius();
    // Radius 1 at row 0, column 4 of a 9 x 9 board gives rows 0 to 1 and columns 3 to 5.
    const int top = std::max(tileData->Row() - radius, 0);
    const int bottom = std::min(tileData->Row() + radius, model->Rows() - 1);
    const int left = std::max(tileData->Column() - radius, 0);
    const int right = std::min(tileData->Column() + radius, model->Columns() - 1);
    for (int row = top; row <= bottom; ++row) {
        for (int column = left; column <= right; ++column) {
            FireCell(run, row, column);
        }
    }
}

}  // namespace SuperElements
