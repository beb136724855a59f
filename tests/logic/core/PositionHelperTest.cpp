/*
 * Checks where cells land in the world and the delays handed out between flying pieces. Columns
 * grow to the right and rows grow downwards, with the board centred on x = 0 and on the height
 * offset.
 */
#include <gtest/gtest.h>

#include "logic/core/AnimationHelper.h"
#include "logic/core/PositionHelper.h"
#include "logic/levels/GeneralConfig.h"

namespace {

PositionHelper Board(int rows, int columns, float tileSize, float heightOffset) {
    GeneralConfig config;
    config.TileSize = tileSize;
    config.HeightOffset = heightOffset;
    PositionHelper geometry;
    geometry.Init(config, rows, columns);
    return geometry;
}

TEST(PositionHelper, BeforeInitABoardOfNineByNineWithRowZeroAtTheOrigin) {
    const PositionHelper geometry;
    EXPECT_FLOAT_EQ(geometry.GetTilePosition(0, 4).y, 0.0f);
    EXPECT_FLOAT_EQ(geometry.GetTilePosition(0, 0).x, -1.8f);
}

TEST(PositionHelper, CentresTheBoardAndPlacesTheSpawnRowAbove) {
    const PositionHelper nine = Board(9, 9, 0.45f, 0);
    EXPECT_FLOAT_EQ(nine.GetTilePosition(0, 0).x, -1.8f);
    EXPECT_FLOAT_EQ(nine.GetTilePosition(0, 8).x, 1.8f);
    EXPECT_FLOAT_EQ(nine.GetTilePosition(0, 0).y, 1.8f);
    EXPECT_FLOAT_EQ(nine.GetTilePosition(8, 0).y, -1.8f);
    // Row -2 lies six rows above the middle row 4, so y = 6 * 0.45 = 2.7. With eight columns the
    // centre falls between 3 and 4, half a tile from each: 0.225.
    EXPECT_FLOAT_EQ(nine.GetTilePosition(-2, 3).y, 2.7f);

    const PositionHelper eight = Board(8, 8, 0.45f, 0.5f);
    EXPECT_FLOAT_EQ(eight.GetTilePosition(0, 3).x, -0.225f);
    EXPECT_FLOAT_EQ(eight.GetTilePosition(0, 4).x, 0.225f);
    EXPECT_FLOAT_EQ(eight.GetTilePosition(7, 0).y, 0.5f - 0.45f * 3.5f);
}

TEST(AnimationHelper, StaggersFliesInTurn) {
    AnimationHelper stagger;
    // The helper keeps its place between calls; the fourth call starts the cycle again.
    const float expected[] = {0.1f, 0.3f, 0.6f, 0.1f};
    for (float value : expected) {
        EXPECT_FLOAT_EQ(stagger.GetValue(), value);
    }
}

}  // namespace
