/*
 * Turns grid cells into world positions from static values that Init sets and GetTilePosition
 * reads, so Init must run first for the level's size to count.
 */
#include "logic/presentation/PositionHelper.h"

#include "logic/core/Settings.h"
#include "logic/levels/GeneralConfig.h"
#include "logic/levels/Level.h"

int PositionHelper::rows = 9;
int PositionHelper::columns = 9;
float PositionHelper::tileSize = 0.45f;
float PositionHelper::height = 0;

void PositionHelper::Init() {
    const GeneralConfig& config = Settings::GeneralConfig();
    tileSize = config.TileSize;
    const auto& level = Settings::Level();
    rows = level ? level->Rows() : rows;
    columns = level ? level->Columns() : columns;
    // The y of row 0: 9 rows of 0.45 with no offset give 1.8, so row 8 lies at -1.8.
    height = config.HeightOffset + tileSize * (static_cast<float>(rows) * 0.5f - 0.5f);
}

Platform::Vec3 PositionHelper::GetTilePosition(int row, int column) {
    const float x = tileSize * (static_cast<float>(column) - static_cast<float>(columns) * 0.5f + 0.5f);
    const float y = height - tileSize * static_cast<float>(row);
    return Platform::Vec3{x, y, 0};
}
