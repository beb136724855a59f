#pragma once

#include "platform/services/Vector.h"

// Where board cells are on screen: cell (row, column) to a world position, the board centred on
// x = 0 and on y = the general configuration's height offset. Set up at every start of the game scene.
class PositionHelper {
public:
    // Takes the tile size and height offset of Settings::GeneralConfig() and the size of Settings::Level().
    static void Init();
    // The centre of a cell; any row is allowed, also negative ones above the board.
    static Platform::Vec3 GetTilePosition(int row, int column);

    static int Rows() { return rows; }
    static int Columns() { return columns; }
    static float TileSize() { return tileSize; }

private:
    static int rows;
    static int columns;
    static float tileSize;
    static float height;
};
