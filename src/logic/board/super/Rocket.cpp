/*
 * Fires whole rows and columns through the carrier's cell. The blasts are virtual, so the Action
 * inherited by SuperCrossRocket runs the three-line versions below without code of its own. Cells
 * are passed to FireCell whether or not they hold a tile.
 */
#include "logic/board/super/Rocket.h"

#include "logic/board/GridModel.h"

namespace SuperElements {

// The row goes first, so the carrier's cell is fired a second time by the column blast.
void Rocket::Action(RunContext& run, const MatchCore::TilePtr& tileData) {
    HorizontalBlast(run, tileData);
    VerticalBlast(run, tileData);
}

void Rocket::HorizontalBlast(RunContext& run, const MatchCore::TilePtr& tileData) {
    const int row = tileData->Row();
    for (int column = 0; column < model->Columns(); ++column) {
        FireCell(run, row, column);
    }
}

void Rocket::VerticalBlast(RunContext& run, const MatchCore::TilePtr& tileData) {
    const int column = tileData->Column();
    for (int row = 0; row < model->Rows(); ++row) {
        FireCell(run, row, column);
    }
}

// Goes column by column, firing up to three cells from top to bottom in each. A carrier in row 0
// fires only rows 0 and 1.
void SuperCrossRocket::HorizontalBlast(RunContext& run, const MatchCore::TilePtr& tileData) {
    const int row = tileData->Row();
    for (int column = 0; column < model->Columns(); ++column) {
        if (row - 1 >= 0) {
            FireCell(run, row - 1, column);
        }
        FireCell(run, row, column);
        if (row + 1 < model->Rows()) {
            FireCell(run, row + 1, column);
        }
    }
}

// The same pattern turned: up to three cells from left to right in each row, with columns outside
// the board left out.
void SuperCrossRocket::VerticalBlast(RunContext& run, const MatchCore::TilePtr& tileData) {
    const int column = tileData->Column();
    for (int row = 0; row < model->Rows(); ++row) {
        if (column - 1 >= 0) {
            FireCell(run, row, column - 1);
        }
        FireCell(run, row, column);
        if (column + 1 < model->Columns()) {
            FireCell(run, row, column + 1);
        }
    }
}

}  // namespace SuperElements
