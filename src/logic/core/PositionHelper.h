#pragma once

#include "platform/services/Vector.h"

struct GeneralConfig;

// Where a run's board cells are on screen: cell (row, column) to a world position, the board centred
// on x = 0 and on y = the general configuration's height offset. Each run has its own, set up when
// the run is built; before that, a board of nine by nine with row zero at the origin.
class PositionHelper {
public:
    // Takes the tile size and height offset of `config` and the board's size.
    void Init(const GeneralConfig& config, int boardRows, int boardColumns);
    // The centre of a cell; any row is allowed, also negative ones above the board.
    Platform::Vec3 GetTilePosition(int row, int column) const;

    int Rows() const { return rows; }
    int Columns() const { return columns; }
    float TileSize() const { return tileSize; }

private:
    int rows = 9;
    int columns = 9;
    float tileSize = 0.45f;
    float height = 0;
};
