#include "logic/board/GridModel.h"

#include <algorithm>

namespace MatchCore {

GridModel::GridModel(int rows, int columns)
    : rows(std::max(0, rows)),
      columns(std::max(0, columns)),
      tiles(static_cast<size_t>(this->rows) * static_cast<size_t>(this->columns)),
      codes(static_cast<size_t>(this->rows + 2) * static_cast<size_t>(this->columns + 2), NoTile),
      environments(static_cast<size_t>(this->rows) * static_cast<size_t>(this->columns)),
      holders(static_cast<size_t>(this->rows) * static_cast<size_t>(this->columns), 0),
      nonHolders(static_cast<size_t>(this->columns), this->rows),
      lowestOpen(static_cast<size_t>(this->columns), this->rows - 1) {}

void GridModel::SwapTiles(int row1, int column1, int row2, int column2) {
    if (row1 == row2 && column1 == column2) {
        return;
    }
    std::swap(tiles[Index(row1, column1)], tiles[Index(row2, column2)]);
    std::swap(codes[CodeIndex(row1, column1)], codes[CodeIndex(row2, column2)]);
    if (!tiles[Index(row1, column1)] || !tiles[Index(row2, column2)]) {
        Open(row1, column1);
        Open(row2, column2);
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
        if (lowestOpen[static_cast<size_t>(column)] >= 0) {
            open.push_back(column);
        }
    }
}

void GridModel::SettleColumn(int column) {
    if (nonHolders[static_cast<size_t>(column)] == 0) {
        SettleHolderColumn(column);
        return;
    }
    const auto stride = static_cast<ptrdiff_t>(columns);
    TilePtr* cells = tiles.data() + column;
    const unsigned char* holds = holders.data() + column;
    const std::ptrdiff_t codeStride = CodeStride();
    int* code = codes.data() + codeStride + 1 + column;
    // Below the lowest empty holder nothing moves; none lies below the column's open row.
    int free = lowestOpen[static_cast<size_t>(column)];
    while (free >= 0 && !(holds[free * stride] && !cells[free * stride])) {
        --free;
    }
    if (free < 0) {
        lowestOpen[static_cast<size_t>(column)] = -1;
        return;
    }
    // Upwards from there, each tile goes to the lowest holder still empty (`free`, always a holder);
    // every holder between it and that one is empty too, so the tiles keep their order.
    for (int row = free - 1; row >= 0; --row) {
        TilePtr& from = cells[row * stride];
        if (!from || !holds[row * stride]) {
            continue;
        }
        TilePtr& to = cells[free * stride];
        to.swap(from);
        to->ChangeCell(free, column);
        code[free * codeStride] = code[row * codeStride];
        code[row * codeStride] = NoTile;
        --free;
        while (free >= 0 && !holds[free * stride]) {
            --free;
        }
    }
    // Every holder from here up is empty now.
    lowestOpen[static_cast<size_t>(column)] = free;
}

void GridModel::SettleHolderColumn(int column) {
    // Every cell holds tiles: each tile goes to the lowest empty cell below it, one after another.
    const auto stride = static_cast<ptrdiff_t>(columns);
    TilePtr* cells = tiles.data() + column;
    const std::ptrdiff_t codeStride = CodeStride();
    int* code = codes.data() + codeStride + 1 + column;
    int free = lowestOpen[static_cast<size_t>(column)];
    while (free >= 0 && cells[free * stride]) {
        --free;
    }
    if (free < 0) {
        lowestOpen[static_cast<size_t>(column)] = -1;
        return;
    }
    // The cell and code a tile goes to, and those of the row looked at, walked up together.
    TilePtr* to = cells + free * stride;
    int* codeTo = code + free * codeStride;
    TilePtr* from = to;
    const int* codeFrom = codeTo;
    for (int row = free - 1; row >= 0; --row) {
        from -= stride;
        codeFrom -= codeStride;
        if (!*from) {
            continue;
        }
        to->swap(*from);
        (*to)->ChangeCell(free, column);
        *codeTo = *codeFrom;
        --free;
        to -= stride;
        codeTo -= codeStride;
    }
    // The cells from the top down to `free` are the empty ones now.
    for (int* empty = code; empty <= codeTo; empty += codeStride) {
        *empty = NoTile;
    }
    lowestOpen[static_cast<size_t>(column)] = free;
}

}  // namespace MatchCore
