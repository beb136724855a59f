#pragma once

#include <climits>
#include <cstddef>
#include <memory>
#include <vector>

#include "logic/board/EnvironmentCell.h"
#include "logic/tiles/Tile.h"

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
    void SetTile(int row, int column, TilePtr tile) {
        if (!tile) {
            Open(row, column);
        }
        codes[CodeIndex(row, column)] = tile ? CodeOf(*tile) : NoTile;
        tiles[Index(row, column)] = std::move(tile);
    }
    // A hold on a tile that is its cell's (a tile a match names, kept past the board state it was
    // found on); empty when no cell holds it.
    TilePtr HoldOf(const Tile& tile) const {
        if (Contains(tile.Row(), tile.Column()) && tiles[Index(tile.Row(), tile.Column())].get() == &tile) {
            return tiles[Index(tile.Row(), tile.Column())];
        }
        return nullptr;
    }
    std::vector<TilePtr> HoldsOf(const std::vector<Tile*>& named) const {
        std::vector<TilePtr> held;
        held.reserve(named.size());
        for (const Tile* tile : named) {
            if (TilePtr hold = HoldOf(*tile)) {
                held.push_back(std::move(hold));
            }
        }
        return held;
    }
    // Empties a cell and hands over its tile (empty for an empty cell) without copying it.
    TilePtr TakeTile(int row, int column) {
        Open(row, column);
        codes[CodeIndex(row, column)] = NoTile;
        return std::move(tiles[Index(row, column)]);
    }
    // The cell's tile changed its id or super element: its code is read again. Whoever changes a
    // tile on the board calls this (the tile does not know its board).
    void TileChanged(int row, int column) {
        const TilePtr& tile = tiles[Index(row, column)];
        codes[CodeIndex(row, column)] = tile ? CodeOf(*tile) : NoTile;
    }
    // The same for a tile wherever it is: only when it is the tile of its cell.
    void TileChanged(const Tile& tile) {
        if (Contains(tile.Row(), tile.Column()) && tiles[Index(tile.Row(), tile.Column())].get() == &tile) {
            TileChanged(tile.Row(), tile.Column());
        }
    }

    // The cells' tiles as plain codes, kept in step with the tiles, for the walks over the board: a
    // tile's id twice over, plus one when it carries a super element; NoTile for an empty cell. The
    // grid has a border of NoTile cells, so a step to a neighbour needs no bounds check: the code of
    // (row, column) is Codes()[row * CodeStride() + column] for row -1 to Rows(), column -1 to
    // Columns(). Tile ids are small, so the doubling never overflows.
    static constexpr int NoTile = INT_MIN;
    static int CodeOf(const Tile& tile) { return tile.Id() * 2 + (tile.SuperElement() ? 1 : 0); }
    static bool IsSuperCode(int code) { return (code & 1) != 0; }
    // Whether two codes are tiles of one id, with or without super elements (not for NoTile).
    static bool SameId(int a, int b) { return (a | 1) == (b | 1); }
    const int* Codes() const { return codes.data() + CodeStride() + 1; }
    std::ptrdiff_t CodeStride() const { return static_cast<std::ptrdiff_t>(columns) + 2; }
    int Code(int row, int column) const { return codes[CodeIndex(row, column)]; }

    // The environment of a cell; null until the environment generator has run.
    EnvironmentCell* Environments(int row, int column) const {
        return environments[Index(row, column)].get();
    }
    void SetEnvironment(int row, int column, std::unique_ptr<EnvironmentCell> cell) {
        const bool holds = cell && cell->IsTileHolder();
        unsigned char& held = holders[Index(row, column)];
        // A holder that stops holding adds one to its column's count, and the other way round.
        nonHolders[static_cast<size_t>(column)] += (held ? 1 : 0) - (holds ? 1 : 0);
        held = holds ? 1 : 0;
        environments[Index(row, column)] = std::move(cell);
        Open(row, column);
    }
    bool IsTileHolder(int row, int column) const { return holders[Index(row, column)] != 0; }

    // Exchanges the tiles of two cells (either may be empty) and updates the tiles' cells.
    void SwapTiles(int row1, int column1, int row2, int column2);

    // Columns that may have an empty tile holder: every change that leaves a cell empty opens its
    // column, and a refill closes the columns it filled. Written to `open`, ascending.
    void OpenColumns(std::vector<int>& open) const;
    // No empty holder of an open column lies below this row; -1 for a closed column.
    int LowestOpenRow(int column) const { return lowestOpen[static_cast<size_t>(column)]; }
    const std::vector<int>& LowestOpenRows() const { return lowestOpen; }
    void CloseColumns() { std::fill(lowestOpen.begin(), lowestOpen.end(), -1); }
    // Lets the tiles of a column fall: each moves straight to its final cell, the lowest free tile
    // holder below it, in their order; the empty holders end at the top. The tiles of non-holders
    // stay. This is the fall along the cells' links (each holder's nearest holder above).
    void SettleColumn(int column);

private:
    void SettleHolderColumn(int column);
    void Open(int row, int column) {
        int& lowest = lowestOpen[static_cast<size_t>(column)];
        lowest = row > lowest ? row : lowest;
    }
    size_t Index(int row, int column) const {
        return static_cast<size_t>(row) * static_cast<size_t>(columns) + static_cast<size_t>(column);
    }
    size_t CodeIndex(int row, int column) const {
        return static_cast<size_t>(row + 1) * static_cast<size_t>(columns + 2) +
               static_cast<size_t>(column + 1);
    }

    int rows;
    int columns;
    std::vector<TilePtr> tiles;
    // The tiles' codes, (rows + 2) x (columns + 2) with the border.
    std::vector<int> codes;
    std::vector<std::unique_ptr<EnvironmentCell>> environments;
    // 1 where the environment holds tiles, beside the cells, for the walks over the grid.
    std::vector<unsigned char> holders;
    // Per column, the cells that hold no tile (all of them until the environment is set): a column
    // without any falls by the short walk.
    std::vector<int> nonHolders;
    std::vector<int> lowestOpen;
};

}  // namespace MatchCore
