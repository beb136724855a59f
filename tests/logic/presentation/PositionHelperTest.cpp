/*
 * Checks the world position PositionHelper gives for a row and column, and the delays
 * AnimationHelper hands out. Both keep state for the whole program: UseBoard writes the size into
 * Settings and calls Init, and later calls read that result. So the order of the tests matters.
 */
#include <gtest/gtest.h>

#include "logic/core/Settings.h"
#include "logic/levels/GeneralConfig.h"
#include "logic/levels/Level.h"
#include "logic/presentation/AnimationHelper.h"
#include "logic/presentation/PositionHelper.h"

namespace {

// Init takes no arguments, so the config and the level must be set before it. The clamps are
// widened to 1 to 20 to let either board size through.
void UseBoard(int rows, int columns, float tileSize, float heightOffset) {
    GeneralConfig config = Settings::GeneralConfig();
    config.TileSize = tileSize;
    config.HeightOffset = heightOffset;
    config.Rows = ClampedInt{1, 20};
    config.Columns = ClampedInt{1, 20};
    Settings::SetGeneralConfig(config);
    auto entity = std::make_shared<LevelConfigEntity>();
    entity->Rows = rows;
    entity->Columns = columns;
    Settings::SetLevel(std::make_shared<Level>(entity));
    PositionHelper::Init();
}

TEST(PositionHelper, BeforeInitABoardOfNineByNineWithRowZeroAtTheOrigin) {
    // This test must run before any Init in this program.
    EXPECT_FLOAT_EQ(PositionHelper::GetTilePosition(0, 4).y, 0.0f);
    EXPECT_FLOAT_EQ(PositionHelper::GetTilePosition(0, 0).x, -1.8f);
}

TEST(PositionHelper, CentresTheBoardAndPlacesTheSpawnRowAbove) {
    UseBoard(9, 9, 0.45f, 0);
    EXPECT_FLOAT_EQ(PositionHelper::GetTilePosition(0, 0).x, -1.8f);
    EXPECT_FLOAT_EQ(PositionHelper::GetTilePosition(0, 8).x, 1.8f);
    EXPECT_FLOAT_EQ(PositionHelper::GetTilePosition(0, 0).y, 1.8f);
    EXPECT_FLOAT_EQ(PositionHelper::GetTilePosition(8, 0).y, -1.8f);
    EXPECT_FLOAT_EQ(PositionHelper::GetTilePosition(-2, 3).y, 2.7f);

    // Eight columns have no middle one, so columns 3 and 4 lie half a tile, 0.225, either side of
    // zero.
    UseBoard(8, 8, 0.45f, 0.5f);
    EXPECT_FLOAT_EQ(PositionHelper::GetTilePosition(0, 3).x, -0.225f);
    EXPECT_FLOAT_EQ(PositionHelper::GetTilePosition(0, 4).x, 0.225f);
    EXPECT_FLOAT_EQ(PositionHelper::GetTilePosition(7, 0).y, 0.5f - 0.45f * 3.5f);
}

TEST(AnimationHelper, StaggersFliesInTurn) {
    const float expected[] = {0.1f, 0.3f, 0.6f, 0.1f};
    // The fourth value is the first again: the sequence wraps after three. A call made earlier in
    // the program would shift it.
    for (float value : expected) {
        EXPECT_FLOAT_EQ(AnimationHelper::GetValue(), value);
    }
}

}  // namespace
