#include "logic/board/GridModel.h"

#include <algorithm>

namespace MatchCore {

GridModel::GridModel(int rows, int columns)
    : rows(std::max(0, rows)),
      columns(std::max(0, columns)),
      tiles(static_cast<size_t>(this->rows) * static_cast<size_t>(this->columns)),
      environments(static_cast<size_t>(this->rows) * static_cast<size_t>(this->columns)),
      holders(static_cast<size_t>(this->rows) * static_cast<size_t>(this->columns), 0),
      openColumns(static_cast<size_t>(this->columns), 1) {}

void GridModel::SwapTiles(int row1, int column1, int row2, int column2) {
    if (row1 == row2 && column1 == column2) {
        return;
    }
    std::swap(tiles[Index(row1, column1)], tiles[Index(row2, column2)]);
    if (!tiles[Index(row1, column1)] || !tiles[Index(row2, column2)]) {
        openColumns[static_cast<size_t>(column1)] = 1;
        openColumns[static_cast<size_t>(column2)] = 1;
    }
    if (const TilePtr& first = tiles[Index(row1, column1)]) {
        first->ChangeCell(row1, column1);
    }
    if (const TilePtr& second = tiles[Index(row2, column2)]) {
        second->ChangeCell(row2, column2);
    }
}

void GridModel::OpenColumns(std::vector<int>& open) const {
    open.clear();
    for (int column = 0; column < columns; ++column) {
        if (openColumns[static_cast<size_t>(column)]) {
            open.push_back(column);
        }
    }
}

void GridModel::SettleColumn(int column) {
    // Bottom up: `free` is the lowest holder not yet given a tile; it never passes `row`, which is a
    // holder itself whenever a tile is moved from it.
    int free = rows - 1;
    for (int row = rows - 1; row >= 0; --row) {
        const size_t from = Index(row, column);
        if (!holders[from] || !tiles[from]) {
            continue;
        }
        while (!holders[Index(free, column)]) {
            --free;
        }
        if (free != row) {
            TilePtr& to = tiles[Index(free, column)];
            to = std::move(tiles[from]);
            to->ChangeCell(free, column);
        }
        --free;
    }
}

}  // namespace MatchCore
