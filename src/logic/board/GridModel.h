#pragma once

#include <memory>
#include <vector>

#include "logic/board/EnvironmentCell.h"
#include "logic/board/Tile.h"

namespace MatchCore {

// The board as the logic sees it: Rows x Columns cells, each with an environment and at most one
// tile. Row 0 is the top row; tiles fall towards larger rows.
class GridModel {
public:
    GridModel(int rows, int columns);

    int Rows() const { return rows; }
    int Columns() const { return columns; }
    bool Contains(int row, int column) const {
        return row >= 0 && column >= 0 && row < rows && column < columns;
    }

    // The tile of a cell; empty for an empty cell.
    const TilePtr& Tiles(int row, int column) const { return tiles[Index(row, column)]; }
    void SetTile(int row, int column, TilePtr tile) { tiles[Index(row, column)] = std::move(tile); }

    // The environment of a cell; null until the environment generator has run.
    EnvironmentCell* Environments(int row, int column) const {
        return environments[Index(row, column)].get();
    }
    void SetEnvironment(int row, int column, std::unique_ptr<EnvironmentCell> cell) {
        environments[Index(row, column)] = std::move(cell);
    }
    bool IsTileHolder(int row, int column) const {
        const EnvironmentCell* cell = Environments(row, column);
        return cell && cell->IsTileHolder();
    }

    // Exchanges the tiles of two cells (either may be empty) and updates the tiles' cells.
    void SwapTiles(int row1, int column1, int row2, int column2);

private:
    size_t Index(int row, int column) const {
        return static_cast<size_t>(row) * static_cast<size_t>(columns) + static_cast<size_t>(column);
    }

    int rows;
    int columns;
    std::vector<TilePtr> tiles;
    std::vector<std::unique_ptr<EnvironmentCell>> environments;
};

}  // namespace MatchCore
