// Checks the levels configuration the game ships with against the other shipped assets: every row must
// be playable as written, without falling back to defaults, random packs or the full board.

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "logic/levels/BoardShapes.h"
#include "logic/levels/DistributionHelper.h"
#include "logic/levels/GeneralConfig.h"
#include "logic/levels/LevelConfigParser.h"
#include "logic/levels/PackName.h"
#include "logic/levels/TileDatabase.h"
#include "support/LevelTestSupport.h"

namespace {

// The reverse of ToString, found by trying each pack. The comparison is exact and has no fallback:
// "travel" or "9" gives nullopt, where TilePackHelper::GetPack would choose a pack at random or
// accept the number. That keeps a misspelt pack in the shipped levels from going unnoticed.
std::optional<PackName> PackNamed(const std::string& name) {
    for (PackName pack : {PackName::Sweets, PackName::Vegetables, PackName::Travel, PackName::Food,
                          PackName::Festival, PackName::Colors}) {
        if (name == ToString(pack)) {
            return pack;
        }
    }
    return std::nullopt;
}

// Names are compared with the helper's NamesEqual rather than with ==, so the rule for equal names
// stays in one place. An empty table gives false.
bool HasRow(const std::vector<AllTilesData>& table, const std::string& name) {
    for (const auto& row : table) {
        if (DistributionHelper::NamesEqual(row.Name, name)) {
            return true;
        }
    }
    return false;
}

// Both ends belong to the range, so a value equal to min or max passes.
bool Within(const ClampedInt& range, std::int32_t value) {
    return value >= range.min && value <= range.max;
}

class ShippedLevelsTest : public ::testing::Test {
protected:
    // A failed ASSERT ends SetUp, and gtest then skips the test body, so the tests can use the
    // loaded fields without checking them again.
    void SetUp() override {
        std::string error;
        const auto text = Platform::Resources::LoadText("LevelsConfig", &error);
        ASSERT_TRUE(text) << error;
        auto parsed = LevelConfigParser::Parse(*text, &error);
        ASSERT_TRUE(parsed) << error;
        config = std::move(*parsed);
        // Taken right after the parse and before the log is cleared below, so lines from loading
        // the other three assets are not counted.
        parseLogLines = game.LogLines().Lines().size();
        const auto general = Platform::Resources::LoadJson("Entities/GeneralConfig");
        const auto shapeJson = Platform::Resources::LoadJson("Entities/BoardShapeDatabase");
        const auto tileJson = Platform::Resources::LoadJson("Entities/TileDatabase");
        ASSERT_TRUE(general && shapeJson && tileJson);
        limits = GeneralConfig::FromJson(*general);
        shapes = BoardShapes::FromJson(*shapeJson);
        tiles = TileDatabase::FromJson(*tileJson);
        // Gives each test an empty log, so a check for no lines speaks only of what the test
        // itself did.
        game.LogLines().Clear();
    }

    // The tile ids a level plays with, as the game counts them.
    int IdsInPlay(const LevelConfigEntity& level) const {
        // The ids run from 0 to one less than this number: a count of 4 means ids 0, 1, 2 and 3.
        return limits.UniqueTilesAmount.GetClamped(level.TilesAmount);
    }

    TestSupport::IsolatedGame game;
    LevelConfig config;
    GeneralConfig limits;
    BoardShapes shapes;
    TileDatabase tiles;
    size_t parseLogLines = 0;
};

TEST_F(ShippedLevelsTest, ReadsWithoutWarningsAndHoldsEnoughLevels) {
    // A lower bound and not the exact count, so levels can be added without touching the test.
    EXPECT_GE(config.Levels.size(), 40u);
    EXPECT_FALSE(config.Targets.empty());
    EXPECT_FALSE(config.TileDistribution.empty());
    // A value of the wrong type would have been replaced by a default, with a warning.
    EXPECT_EQ(parseLogLines, 0u);
}

TEST_F(ShippedLevelsTest, LevelIdsArePositiveAndUnique) {
    std::set<std::int32_t> seen;
    for (size_t index = 0; index < config.Levels.size(); ++index) {
        const std::int32_t id = config.Levels[index]->Lvl;
        EXPECT_GT(id, 0) << "row " << index;
        // insert reports false in second when the id is already in the set. The row number is
        // printed because the id alone would not tell which of the two rows to change.
        EXPECT_TRUE(seen.insert(id).second) << "row " << index << " repeats level id " << id;
    }
}

// A value outside its range would be altered by clamping, and the level would not play as its row
// says. EXPECT lets the loop go on, so one run lists each bad field of each level.
TEST_F(ShippedLevelsTest, SizesTileIdsAndMovesNeedNoClamping) {
    for (const auto& level : config.Levels) {
        EXPECT_TRUE(Within(limits.Rows, level->Rows)) << "level " << level->Lvl << " rows " << level->Rows;
        EXPECT_TRUE(Within(limits.Columns, level->Columns))
            << "level " << level->Lvl << " columns " << level->Columns;
        EXPECT_TRUE(Within(limits.UniqueTilesAmount, level->TilesAmount))
            << "level " << level->Lvl << " tile ids " << level->TilesAmount;
        EXPECT_TRUE(Within(limits.Moves, level->Moves))
            << "level " << level->Lvl << " moves " << level->Moves;
    }
}

TEST_F(ShippedLevelsTest, PacksNameTileArtForEveryIdInPlay) {
    for (const auto& level : config.Levels) {
        const auto pack = PackNamed(level->Pack);
        // Has to be an ASSERT, as the loop below dereferences the pack.
        ASSERT_TRUE(pack) << "level " << level->Lvl << " names no pack: \"" << level->Pack << "\"";
        for (int id = 0; id < IdsInPlay(*level); ++id) {
            EXPECT_NE(tiles.GetTileData(id, *pack), nullptr) << "level " << level->Lvl << " tile id " << id;
        }
    }
    // A pack missing from the database is also reported in the log, so an empty log confirms that
    // each pack was found.
    EXPECT_TRUE(game.LogLines().Lines().empty());
}

TEST_F(ShippedLevelsTest, TableRowsExistAndGiveObjectivesThatCanBeCollected) {
    for (const auto& level : config.Levels) {
        EXPECT_TRUE(HasRow(config.Targets, level->TargetType))
            << "level " << level->Lvl << " TargetType " << level->TargetType;
        EXPECT_TRUE(HasRow(config.TileDistribution, level->SpawnDistribution))
            << "level " << level->Lvl << " SpawnDistribution " << level->SpawnDistribution;
        const auto targets = DistributionHelper::GetDistribution(config.Targets, level->TargetType);
        const auto weights =
            DistributionHelper::GetDistribution(config.TileDistribution, level->SpawnDistribution);
        int objectives = 0;
        // Stops at the shorter of the ids in play and the target row. With targets 0, 5, 0, 7 and
        // three ids in play only id 1 counts; the 7 belongs to id 3, which this level does not
        // use.
        for (int id = 0; id < IdsInPlay(*level) && id < static_cast<int>(targets.size()); ++id) {
            const auto at = static_cast<size_t>(id);
            if (targets[at] > 0) {
                ++objectives;
                // An objective on an id that never spawns could not be met.
                EXPECT_GT(weights[at], 0) << "level " << level->Lvl << " tile id " << id;
            }
        }
        EXPECT_GT(objectives, 0) << "level " << level->Lvl << " has no objective among its tile ids";
    }
}

TEST_F(ShippedLevelsTest, EveryBoardShapeIndexNamesAShapeOfTheLevelsSize) {
    for (const auto& level : config.Levels) {
        EXPECT_GE(level->GridShape, 0) << "level " << level->Lvl;
        // Index 0 asks for no shape and needs no lookup. A negative index has already failed above
        // and must not reach GetShape.
        if (level->GridShape < 1) {
            continue;
        }
        int sameSize = 0;
        for (const auto& shape : shapes.shapes) {
            // GridShape counts among the shapes of the level's own size, not through the whole
            // database. The conditional takes the whole && expression as its condition, so a shape
            // adds 1 only when both sides match.
            sameSize += shape.Rows() == level->Rows && shape.Columns() == level->Columns ? 1 : 0;
        }
        // Valid indexes run from 1 to sameSize - 1. With three shapes of the size, 1 and 2 pass
        // and 3 fails; with a single shape no index passes.
        if (level->GridShape >= sameSize) {
            ADD_FAILURE() << "level " << level->Lvl << ": " << level->Rows << " x " << level->Columns
                          << " has only " << sameSize << " shapes, the first never chosen";
            continue;
        }
        // The shape must add something to the full board: a block or a glass cell.
        const BoardShape chosen = shapes.GetShape(level->Rows, level->Columns, level->GridShape);
        bool special = false;
        for (const auto& row : chosen.LevelGenerationShape) {
            for (std::int32_t code : row) {
                // One cell with either code anywhere on the board is enough.
                special = special || code == 1 || code == 2;
            }
        }
        EXPECT_TRUE(special) << "level " << level->Lvl << " shape " << level->GridShape
                             << " is a plain board";
    }
}

}  // namespace
