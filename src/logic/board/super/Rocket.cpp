#include "logic/board/super/Rocket.h"

#include "logic/board/GridModel.h"

namespace SuperElements {

void Rocket::Action(const MatchCore::TilePtr& tileData) {
    HorizontalBlast(tileData);
    VerticalBlast(tileData);
}

void Rocket::HorizontalBlast(const MatchCore::TilePtr& tileData) {
    const int row = tileData->Row();
    for (int column = 0; column < model->Columns(); ++column) {
        FireCell(row, column);
    }
}

void Rocket::VerticalBlast(const MatchCore::TilePtr& tileData) {
    const int column = tileData->Column();
    for (int row = 0; row < model->Rows(); ++row) {
        FireCell(row, column);
    }
}

void SuperCrossRocket::HorizontalBlast(const MatchCore::TilePtr& tileData) {
    const int row = tileData->Row();
    for (int column = 0; column < model->Columns(); ++column) {
        if (row - 1 >= 0) {
            FireCell(row - 1, column);
        }
        FireCell(row, column);
        if (row + 1 < model->Rows()) {
            FireCell(row + 1, column);
        }
    }
}

void SuperCrossRocket::VerticalBlast(const MatchCore::TilePtr& tileData) {
    const int column = tileData->Column();
    for (int row = 0; row < model->Rows(); ++row) {
        if (column - 1 >= 0) {
            FireCell(row, column - 1);
        }
        FireCell(row, column);
        if (column + 1 < model->Columns()) {
            FireCell(row, column + 1);
        }
    }
}

}  // namespace SuperElements
