/*
 * Checks which level a selector chooses from its catalog, going by the saved progress or by an id.
 * A test puts levels in force, writes progress where it matters, calls a select or pick method,
 * and reads the outcome from Chosen and the logged warnings. Saved progress is an index into the
 * rows, while a lost or picked level is an id, and several tests use ids far from the indexes to
 * keep the two apart. Progress is shared between selectors; the levels come from each one's own
 * catalog.
 */
#include "logic/core/LevelSelector.h"

#include <gtest/gtest.h>

#include <set>

#include "logic/persistence/SavingSystem.h"
#include "support/LevelTestSupport.h"

namespace {

using Platform::LogLevel;

// `count` levels with ids 1..count (or the given ids), in play order.
LevelConfig Levels(int count, std::vector<std::int32_t> ids = {}) {
    // When ids are given there must be at least `count` of them, since they are read without a
    // check.
    LevelConfig config;
    for (int i = 0; i < count; ++i) {
        LevelConfigEntity row;
        row.Lvl = ids.empty() ? i + 1 : ids[static_cast<size_t>(i)];
        row.Pack = "Sweets";
        config.Levels.push_back(std::make_shared<const LevelConfigEntity>(row));
    }
    return config;
}

class LevelSelectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The random range starts at this index, 10, and the id ranges expected below rest on it.
        Platform::Resources::SetOverride("Entities/GeneralConfig",
                                         R"({"MinRandomLevelIndex": 10, "RandomLevelAfterLast": true})");
    }

    // Puts Levels(count, ids) in force.
    void UseLevels(int count, std::vector<std::int32_t> ids = {}) {
        game.levels.Put(Levels(count, std::move(ids)));
    }

    // Saved progress, as a previous run left it.
    void Progress(std::int32_t level, std::int32_t lostLevel) {
        // The reset comes after the write, so the next selection goes by this progress even if the
        // test has made one before.
        SavingSystem<PlayerData>::SaveJsonGameData(PlayerData{level, lostLevel, 100, 0, 0, {}, {}});
        Settings::Reset();
    }

    std::int32_t PlayedId() {
        const auto& level = selector.Chosen();
        return level ? level->Id() : -1;
    }

    std::vector<std::string> Warnings() {
        std::vector<std::string> texts;
        // Nothing is cleared here, so earlier warnings of the same test stay in the list, in log
        // order.
        for (const auto& line : game.LogLines().Lines()) {
            if (line.Level == LogLevel::Warning) {
                texts.push_back(line.Text);
            }
        }
        return texts;
    }

    TestSupport::IsolatedGame game;
    // Must stay below `game`: members are built in order of declaration, and the selector is given
    // that catalog.
    LevelSelector selector{game.levels};
};

TEST_F(LevelSelectorTest, ProgressIndexesTheLevels) {
    UseLevels(30);
    Progress(29, -10);
    selector.SelectLevel();
    EXPECT_EQ(PlayedId(), 30);  // the row at index 29
    EXPECT_TRUE(Warnings().empty());

    Progress(0, 17);  // a lost level does not matter while levels are left
    selector.SelectLevel();
    EXPECT_EQ(PlayedId(), 1);
}

TEST_F(LevelSelectorTest, PastTheEndARandomLevelButNeverTheLast) {
    UseLevels(30);
    // Both values mean that no level was lost.
    for (std::int32_t lost : {-10, 0}) {
        Progress(30, lost);
        std::set<std::int32_t> seen;
        // About 105 draws for each of the 19 ids make a missing one practically impossible if the
        // choice is even. Lowest, highest and count together show that exactly the ids 11 to 29
        // came up.
        for (int i = 0; i < 2000; ++i) {
            selector.SelectLevel();
            seen.insert(PlayedId());
        }
        // Indexes 10..28 are ids 11..29.
        EXPECT_EQ(*seen.begin(), 11) << lost;
        EXPECT_EQ(*seen.rbegin(), 29) << lost;
        EXPECT_EQ(seen.size(), 19u) << lost;
        EXPECT_EQ(Warnings().back(), "All lvls were completed. Launch random level.");
    }
}

TEST_F(LevelSelectorTest, PastTheEndTheLostLevelIsPlayedAgain) {
    UseLevels(30);
    // The 17 is an id: that level sits at index 16, and taking 17 as an index would have given
    // level 18.
    Progress(31, 17);
    selector.SelectLevel();
    EXPECT_EQ(PlayedId(), 17);
    EXPECT_EQ(
        Warnings(),
        (std::vector<std::string>{"All lvls were completed. Failed lvl was found. Launch failed level."}));
}

TEST_F(LevelSelectorTest, ALostLevelThatIsGoneGivesARandomOneWithTwoWarnings) {
    // Ids 100 to 129 leave no row with id 17, although index 17 exists. The random indexes 10 to
    // 28 then give ids 110 to 128.
    UseLevels(30, [] {
        std::vector<std::int32_t> ids;
        for (int i = 0; i < 30; ++i) {
            ids.push_back(100 + i);
        }
        return ids;
    }());
    Progress(30, 17);
    selector.SelectLevel();
    EXPECT_GE(PlayedId(), 110);
    EXPECT_LE(PlayedId(), 128);
    EXPECT_EQ(Warnings(),
              (std::vector<std::string>{"All lvls were completed. Failed lvl was found. Launch failed level.",
                                        "Lvl id not found. Launch random level."}));
}

TEST_F(LevelSelectorTest, SelectByIdTakesTheFirstRowWithTheId) {
    UseLevels(4, {5, 6, 6, 7});
    selector.SelectLevelById(6);
    ASSERT_TRUE(selector.Chosen());
    // Two rows share id 6, so only the row's address tells which was taken. It also shows that the
    // level shares the catalog's row and holds no copy.
    EXPECT_EQ(selector.Chosen()->DataPtr(), game.levels.Config()->Levels[1]);
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(LevelSelectorTest, ShortConfigurationsPlayTheLastRow) {
    // 6 levels and MinRandomLevelIndex 10: the random range lies outside the list.
    UseLevels(6);
    Progress(6, -10);
    selector.SelectLevel();
    EXPECT_EQ(PlayedId(), 6);
    // No row has id 0, so this takes the path of a random choice, which ends at the last row here.
    selector.SelectLevelById(0);
    EXPECT_EQ(PlayedId(), 6);

    // 11 levels: the range from 10 to 10 is empty.
    UseLevels(11);
    selector.SelectLevelById(-4);
    EXPECT_EQ(PlayedId(), 11);

    // One level only.
    UseLevels(1);
    selector.SelectLevelById(99);
    EXPECT_EQ(PlayedId(), 1);
}

TEST_F(LevelSelectorTest, ANegativeSavedIndexPlaysTheFirstLevel) {
    UseLevels(3);
    Progress(-5, -10);
    selector.SelectLevel();
    EXPECT_EQ(PlayedId(), 1);
    EXPECT_EQ(Warnings(),
              (std::vector<std::string>{"Saved level index -5 is negative; the first level is played"}));
    // The corrected progress is written back, so the next start finds a sound file.
    const auto saved = SavingSystem<PlayerData>::LoadJsonGameData();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->Level, 0);
}

TEST_F(LevelSelectorTest, APickedLevelIsShownByItsIdAndNextGoesOnInTheRows) {
    UseLevels(4, {11, 12, 13, 14});
    Progress(1, -10);
    selector.SelectLevel();
    EXPECT_FALSE(selector.Chosen()->Picked());
    EXPECT_EQ(LevelSelector::ShownLevelNumber(selector.Chosen().get()),
              2);  // the player's own level: index + 1

    selector.PickLevelById(13);
    EXPECT_EQ(PlayedId(), 13);
    EXPECT_TRUE(selector.Chosen()->Picked());
    EXPECT_EQ(LevelSelector::ShownLevelNumber(selector.Chosen().get()), 13);

    selector.PickNextLevel();
    EXPECT_EQ(PlayedId(), 14);
    EXPECT_TRUE(selector.Chosen()->Picked());
    // After the last row the player's own level comes back.
    selector.PickNextLevel();
    EXPECT_EQ(PlayedId(), 12);
    EXPECT_FALSE(selector.Chosen()->Picked());

    // An id that names no level picks a random one, still out of order.
    selector.PickLevelById(99);
    ASSERT_TRUE(selector.Chosen());
    EXPECT_TRUE(selector.Chosen()->Picked());
    // With nothing in force the level stays as it was, and is not marked.
    selector.SelectLevel();
    // The player's own level has just replaced the picked one, so a mark seen after this could
    // only come from the pick that finds nothing.
    game.levels.Put(LevelConfig{});
    selector.PickLevelById(11);
    EXPECT_FALSE(selector.Chosen()->Picked());
}

TEST_F(LevelSelectorTest, NoConfigurationLeavesTheLevel) {
    selector.SelectLevel();
    EXPECT_FALSE(selector.Chosen());
    EXPECT_TRUE(game.LogLines().Contains(
        LogLevel::Error, "No levels configuration with levels is in force; the level is not changed"));

    UseLevels(2);
    selector.SelectLevelById(2);
    const auto chosen = selector.Chosen();
    // An empty list counts as no configuration: both calls below keep the very same level object.
    game.levels.Put(LevelConfig{});
    selector.SelectLevel();
    selector.SelectLevelById(1);
    EXPECT_EQ(selector.Chosen(), chosen);
}

// Each selector chooses from its own catalog: one replaced leaves the other's choices alone.
TEST_F(LevelSelectorTest, SelectorsOfTwoCatalogsChooseEachFromItsOwn) {
    UseLevels(3, {1, 2, 3});
    LevelCatalog other(std::make_shared<const LevelConfig>(Levels(2, {40, 41})));
    LevelSelector aside(other);
    selector.SelectLevelById(2);
    aside.SelectLevelById(41);
    EXPECT_EQ(PlayedId(), 2);
    ASSERT_TRUE(aside.Chosen());
    EXPECT_EQ(aside.Chosen()->Id(), 41);

    // The one saved index, 2, means all won with two levels but not with three. Once the other
    // catalog has four, index 2 is its row with id 42.
    Progress(2, -10);
    EXPECT_TRUE(aside.AllLevelsWon());
    EXPECT_FALSE(selector.AllLevelsWon());
    other.Put(Levels(4, {40, 41, 42, 43}));
    EXPECT_FALSE(aside.AllLevelsWon());
    aside.SelectLevel();
    selector.SelectLevel();
    EXPECT_EQ(aside.Chosen()->Id(), 42);
    EXPECT_EQ(PlayedId(), 3);
}

TEST_F(LevelSelectorTest, ALevelKeepsItsRowAndPackAfterTheConfigurationChanges) {
    UseLevels(3);
    selector.SelectLevelById(2);
    // Holding the chosen level is enough to keep its row alive after the configuration is
    // replaced.
    const auto chosen = selector.Chosen();
    UseLevels(1, {50});
    EXPECT_EQ(chosen->Id(), 2);
    EXPECT_EQ(chosen->Pack(), PackName::Sweets);
}

}  // namespace
