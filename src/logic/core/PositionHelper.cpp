/*
 * Maps board cells to world positions, with rows running downwards from a precomputed top.
 */
#include "logic/core/PositionHelper.h"

#include "logic/levels/GeneralConfig.h"

void PositionHelper::Init(const GeneralConfig& config, int boardRows, int boardColumns) {
    tileSize = config.TileSize;
    rows = boardRows;
    columns = boardColumns;
    // Nine rows put row 0 four tiles above the offset, so row 4 lies on it.
    height = config.HeightOffset + tileSize * (static_cast<float>(rows) * 0.5f - 0.5f);
}

Platform::Vec3 PositionHelper::GetTilePosition(int row, int column) const {
    // With 8 columns, columns 3 and 4 fall half a tile either side of zero.
    const float x = tileSize * (static_cast<float>(column) - static_cast<float>(columns) * 0.5f + 0.5f);
    const float y = height - tileSize * static_cast<float>(row);
    return Platform::Vec3{x, y, 0};
}
