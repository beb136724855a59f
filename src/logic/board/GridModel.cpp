#include "logic/board/GridModel.h"

#include <algorithm>

namespace MatchCore {

GridModel::GridModel(int rows, int columns)
    : rows(std::max(0, rows)),
      columns(std::max(0, columns)),
      tiles(static_cast<size_t>(this->rows) * static_cast<size_t>(this->columns)),
      environments(static_cast<size_t>(this->rows) * static_cast<size_t>(this->columns)) {}

void GridModel::SwapTiles(int row1, int column1, int row2, int column2) {
    if (row1 == row2 && column1 == column2) {
        return;
    }
    std::swap(tiles[Index(row1, column1)], tiles[Index(row2, column2)]);
    if (const TilePtr& first = tiles[Index(row1, column1)]) {
        first->ChangeCell(row1, column1);
    }
    if (const TilePtr& second = tiles[Index(row2, column2)]) {
        second->ChangeCell(row2, column2);
    }
}

}  // namespace MatchCore
