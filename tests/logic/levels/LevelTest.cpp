/*
 * Checks that a level draws on two kinds of data: its rows, columns, tile count and moves are
 * clamped to the general limits at each read, while its targets row, spawn row and board shape are
 * settled when it is made. The fixture puts limits and a small configuration in force; tests make
 * levels from an Entity row and InForce, and some then replace what is in force to see which
 * answers change. Rows that are unknown or ask for nothing give tens. The last tests check the
 * lookup by name behind this.
 */
#include "logic/levels/Level.h"

#include <gtest/gtest.h>

#include "logic/levels/BoardShapes.h"
#include "logic/levels/DistributionHelper.h"
#include "logic/util/ArgumentNullError.h"
#include "support/LevelTestSupport.h"

namespace {

// Fills the six tiles with first, first + step and so on: first 2 and step 2 give 2, 4, 6, 8, 10,
// 12, and a step of 0 makes all six equal.
AllTilesData Row(std::string name, std::int32_t first, std::int32_t step) {
    AllTilesData row(0);
    row.Name = std::move(name);
    row.Tile01 = first;
    row.Tile02 = first + step;
    row.Tile03 = first + 2 * step;
    row.Tile04 = first + 3 * step;
    row.Tile05 = first + 4 * step;
    row.Tile06 = first + 5 * step;
    return row;
}

std::shared_ptr<const LevelConfigEntity> Entity(std::int32_t tilesAmount, std::string targets = "normal",
                                                std::string spawn = "weights") {
    LevelConfigEntity entity;
    entity.Lvl = 12;
    entity.Pack = "Food";
    // Rows 3, columns 14 and moves 120 lie outside the limits of SetUp, so a value that was not
    // clamped shows at once.
    entity.Rows = 3;
    entity.Columns = 14;
    entity.GridShape = 77;
    entity.TilesAmount = tilesAmount;
    entity.Moves = 120;
    entity.TargetType = std::move(targets);
    entity.SpawnDistribution = std::move(spawn);
    return std::make_shared<const LevelConfigEntity>(entity);
}

class LevelTest : public ::testing::Test {
protected:
    void SetUp() override {
        GeneralConfig config;
        config.Rows = {5, 10};
        config.Columns = {5, 10};
        config.UniqueTilesAmount = {3, 6};
        config.Moves = {5, 99};
        Settings::SetGeneralConfig(config);

        LevelConfig levels;
        levels.Levels.push_back(Entity(4));
        // The names differ only in case and the first must win, so the amounts are 1 to 6 and not
        // 50. The row Weights is likewise found as "weights".
        levels.Targets = {Row("normal", 1, 1), Row("NORMAL", 50, 0)};
        levels.TileDistribution = {Row("Weights", 2, 2)};
        game.levels.Put(levels);
    }

    // The configuration in force in the test's catalog.
    const LevelConfig* InForce() const { return game.levels.Config().get(); }

    TestSupport::IsolatedGame game;
};

TEST_F(LevelTest, ValuesAreClampedAtEveryRead) {
    // InForce gives a bare pointer, so it is fetched anew for each level: after a Put the old
    // configuration may be gone.
    const Level level(Entity(9), InForce());
    EXPECT_EQ(level.Id(), 12);
    EXPECT_EQ(level.Rows(), 5);
    EXPECT_EQ(level.Columns(), 10);
    EXPECT_EQ(level.GridShape(), 77);  // not clamped
    EXPECT_EQ(level.UniqueTilesAmount(), 6);
    EXPECT_EQ(level.Moves(), 99);
    EXPECT_EQ(level.Pack(), PackName::Food);

    // The same level is asked again under wider limits. The answer 14 shows that its row kept the
    // original number and that clamping happens on reading.
    GeneralConfig wider = Settings::GeneralConfig();
    wider.Columns = {5, 20};
    Settings::SetGeneralConfig(wider);
    EXPECT_EQ(level.Columns(), 14);
    EXPECT_EQ(level.Data().Columns, 14);
}

TEST_F(LevelTest, TargetsAreCutToTheLevelAskedAbout) {
    // Each level gets its own count of ids, whatever other level was made before or after it.
    const Level played(Entity(9), InForce());
    const Level other(Entity(3), InForce());
    // The 9 tiles of the row are clamped to 6, which gives six targets; making levels with 3 or 4
    // ids must not change that.
    EXPECT_EQ(played.TargetDistribution(), (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(other.TargetDistribution(), (std::vector<std::int32_t>{1, 2, 3}));
    const Level later(Entity(4), InForce());
    EXPECT_EQ(played.TargetDistribution(), (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(other.TargetDistribution(), (std::vector<std::int32_t>{1, 2, 3}));
}

TEST_F(LevelTest, UnknownRowsGiveTens) {
    auto level = std::make_shared<Level>(Entity(4, "missing", "missing"), InForce());
    EXPECT_EQ(level->TargetDistribution(), (std::vector<std::int32_t>{10, 10, 10, 10}));
    // Spawn weights are not cut to the 4 ids of the level but cover all six.
    EXPECT_EQ(level->SpawnDistribution(), (std::vector<std::int32_t>(6, 10)));
}

TEST_F(LevelTest, RowsAndShapeAreThoseInForceWhenTheLevelIsMade) {
    // The row's 3 x 14 becomes 5 x 10 after clamping, and the level's shape has that size.
    const std::vector<std::vector<std::int32_t>> full(5, std::vector<std::int32_t>(10, 0));
    BoardShapes shapes;
    shapes.shapes.resize(2);
    shapes.shapes[0].LevelGenerationShape = full;
    shapes.shapes[1].LevelGenerationShape = full;
    shapes.shapes[1].LevelGenerationShape[0][3] = 1;
    shapes.shapes[1].LevelGenerationShape[4][9] = 2;
    Settings::SetBoardShapes(shapes);
    LevelConfigEntity row = *Entity(6);
    row.GridShape = 1;
    auto level = std::make_shared<Level>(std::make_shared<const LevelConfigEntity>(row), InForce());
    const std::vector<std::int32_t> targets = {1, 2, 3, 4, 5, 6};
    const std::vector<std::int32_t> spawn = {2, 4, 6, 8, 10, 12};
    const auto shape = shapes.shapes[1].LevelGenerationShape;

    // A configuration and shapes put in force later (a download, another level's link) leave it alone.
    LevelConfig replacement;
    replacement.Targets = {Row("normal", 9, 0)};
    replacement.TileDistribution = {Row("weights", 7, 0)};
    game.levels.Put(replacement);
    Settings::SetBoardShapes(BoardShapes());
    // The first pass runs with the replacement in force and the second with no configuration at
    // all, since Put(nullptr) ends the first.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        EXPECT_EQ(level->TargetDistribution(), targets);
        EXPECT_EQ(level->SpawnDistribution(), spawn);
        EXPECT_EQ(level->ShapeCodes(), shape);
        game.levels.Put(nullptr);
    }

    // A level made now finds the rows in force now; with no configuration, the fallback rows.
    game.levels.Put(replacement);
    const Level later(Entity(6), InForce());
    EXPECT_EQ(later.TargetDistribution(), (std::vector<std::int32_t>(6, 9)));
    EXPECT_EQ(later.SpawnDistribution(), (std::vector<std::int32_t>(6, 7)));
    // With no shapes in force, the level gets a plain board of the clamped size.
    EXPECT_EQ(later.ShapeCodes(), full);
    game.levels.Put(nullptr);
    const Level unconfigured(Entity(6), InForce());
    EXPECT_EQ(unconfigured.SpawnDistribution(), (std::vector<std::int32_t>(6, 10)));
    EXPECT_EQ(unconfigured.TargetDistribution(), (std::vector<std::int32_t>(6, 10)));
}

TEST_F(LevelTest, TargetsThatAskForNoTileGiveTheFallbackObjectives) {
    LevelConfig levels;
    // With 4 ids in use, "negative" holds -3, -2, -1 and 0. Its last two amounts, 1 and 2, do not
    // count because the level has no such ids.
    levels.Targets = {Row("nothing", 0, 0), Row("negative", -3, 1), Row("beyond", 0, 0)};
    levels.Targets[2].Tile06 = 8;  // only an id the level does not use
    game.levels.Put(levels);
    for (const char* name : {"nothing", "negative", "beyond"}) {
        SCOPED_TRACE(name);
        // Cleared for each name, so a warning found below belongs to this row.
        game.LogLines().Clear();
        auto level = std::make_shared<Level>(Entity(4, name), InForce());
        EXPECT_EQ(level->TargetDistribution(), (std::vector<std::int32_t>(4, 10)));
        EXPECT_TRUE(game.LogLines().Contains(Platform::LogLevel::Warning,
                                             std::string("Level 12: the targets row ") + name +
                                                 " asks for no tile; 10 tiles of each id are asked instead"));
    }
    // A row with one amount above 0 keeps its own amounts, the others setting no objective.
    levels.Targets = {Row("one", -1, 1)};
    game.levels.Put(levels);
    auto level = std::make_shared<Level>(Entity(4, "one"), InForce());
    EXPECT_EQ(level->TargetDistribution(), (std::vector<std::int32_t>{-1, 0, 1, 2}));
}

TEST_F(LevelTest, ATargetsNameFromADownloadCannotForgeALogLine) {
    // The name holds a terminal sequence that moves the cursor up, and a line break. Printed raw,
    // they could make the rest look like a log line of its own, so the log must show both as
    // visible text.
    const std::string name = "none\x1b[1A\nerror: forged";
    LevelConfig levels;
    levels.Targets = {Row(name, 0, 0)};
    game.levels.Put(levels);
    const Level level(Entity(4, name), InForce());
    // Cleared after the level is made, so the one line counted below comes from
    // TargetDistribution.
    game.LogLines().Clear();
    level.TargetDistribution();
    ASSERT_EQ(game.LogLines().Lines().size(), 1u);
    EXPECT_EQ(
        game.LogLines().Lines()[0].Text,
        "Level 12: the targets row none\\x1B[1A\\nerror: forged asks for no tile; 10 tiles of each id are "
        "asked instead");
}

TEST_F(LevelTest, AnEmptyRowIsRefused) {
    try {
        // A null configuration alone is accepted, as for `unconfigured` above, so the error must
        // name the row's parameter.
        Level level(nullptr, nullptr);
        FAIL() << "no error";
    } catch (const ArgumentNullError& error) {
        EXPECT_EQ(error.ParamName(), "data");
    }
}

TEST(DistributionHelperTest, FindsTheFirstRowIgnoringCase) {
    const std::vector<AllTilesData> rows = {Row("easy", 1, 0), Row("normal", 2, 0), Row("Normal", 3, 0)};
    EXPECT_EQ(DistributionHelper::GetDistribution(rows, "NORMAL"), (std::vector<std::int32_t>(6, 2)));
    EXPECT_EQ(DistributionHelper::GetDistribution(rows, "Easy"), (std::vector<std::int32_t>(6, 1)));
    // Part of a name is no match, and an empty name or an empty table gives the tens too.
    EXPECT_EQ(DistributionHelper::GetDistribution(rows, "norma"), (std::vector<std::int32_t>(6, 10)));
    EXPECT_EQ(DistributionHelper::GetDistribution(rows, ""), (std::vector<std::int32_t>(6, 10)));
    EXPECT_EQ(DistributionHelper::GetDistribution({}, "easy"), (std::vector<std::int32_t>(6, 10)));

    // Only ASCII letters fold; other bytes must match exactly.
    const std::vector<AllTilesData> accented = {Row("\xC3\xA9t\xC3\xA9", 4, 0)};
    // T matches t while the accented letters are the same bytes. With 0x89 in place of 0xA9 they
    // are capitals, which do not fold, so the lookup falls back to tens.
    EXPECT_EQ(DistributionHelper::GetDistribution(accented, "\xC3\xA9T\xC3\xA9"),
              (std::vector<std::int32_t>(6, 4)));
    EXPECT_EQ(DistributionHelper::GetDistribution(accented, "\xC3\x89T\xC3\x89"),
              (std::vector<std::int32_t>(6, 10)));
}

TEST(DistributionHelperTest, TheListIsTheCallersOwn) {
    std::vector<AllTilesData> rows = {Row("a", 1, 1)};
    auto values = DistributionHelper::GetDistribution(rows, "a");
    // Changing the returned list must leave the table's row as it was.
    values[0] = 100;
    EXPECT_EQ(rows[0].Tile01, 1);
    EXPECT_EQ(AllTilesData(3).Tile06, 3);
    EXPECT_EQ(AllTilesData().Tile01, 0);
    EXPECT_TRUE(AllTilesData(3).Name.empty());
}

}  // namespace
