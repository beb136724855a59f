/*
 * Checks the way from the pack text of a level to the icon of a tile: GetPack turns the text into
 * a PackName, and GetTileData finds the tile id in that pack. The tests settle which texts count
 * as a pack, what happens to the others, and which failed lookups are logged. The log is part of
 * the expected result, so it is cleared wherever earlier lines would blur a count.
 */
#include <gtest/gtest.h>

#include <set>

#include "logic/levels/SuperIconsPack.h"
#include "logic/levels/TileDatabase.h"
#include "logic/levels/TilePackHelper.h"
#include "support/LevelTestSupport.h"

namespace {

class TilePackTest : public ::testing::Test {
protected:
    TestSupport::IsolatedGame game;
};

TEST_F(TilePackTest, ExactNamesAndValuesGiveThatPack) {
    struct Case {
        const char* name;
        PackName pack;
    };
    // Besides the names, the enum value written as a number is accepted: 9 is Colors and 2 is
    // Travel.
    for (const Case& c : {Case{"Sweets", PackName::Sweets}, Case{"Vegetables", PackName::Vegetables},
                          Case{"Travel", PackName::Travel}, Case{"Food", PackName::Food},
                          Case{"Festival", PackName::Festival}, Case{"Colors", PackName::Colors},
                          Case{"9", PackName::Colors}, Case{"2", PackName::Travel}}) {
        EXPECT_EQ(TilePackHelper::GetPack(c.name), c.pack) << c.name;
    }
    EXPECT_TRUE(game.LogLines().Lines().empty());
}

TEST_F(TilePackTest, AnyOtherTextGivesARandomPackOfTheFirstFive) {
    std::set<PackName> seen;
    // The whole text has to match: a different case, a trailing space or a leading zero is enough
    // to miss, so "09" is not Colors although "9" is.
    for (const char* name : {"travel", "", "TRAVEL", "Travel ", "5", "09", "-1", "Colours"}) {
        game.LogLines().Clear();
        const PackName pack = TilePackHelper::GetPack(name);
        // Colors can be had by its exact name or number, but is kept out of the random choice.
        EXPECT_NE(pack, PackName::Colors) << name;
        ASSERT_EQ(game.LogLines().Lines().size(), 1u) << name;
        EXPECT_TRUE(game.LogLines().Contains(Platform::LogLevel::Info,
                                             "Pack name not defined. Choose one randomly..."));
    }
    // If the five packs are equally likely, the chance that 200 draws miss a given one is 0.8 to
    // the power of 200, about 4e-20.
    for (int i = 0; i < 200; ++i) {
        seen.insert(TilePackHelper::GetPack("none"));
    }
    EXPECT_EQ(seen, (std::set<PackName>{PackName::Sweets, PackName::Vegetables, PackName::Travel,
                                        PackName::Food, PackName::Festival}));
}

TEST_F(TilePackTest, PackNames) {
    EXPECT_STREQ(ToString(PackName::Colors), "Colors");
    EXPECT_EQ(static_cast<int>(PackName::Colors), 9);
    // The values have a gap below Colors, so a cast number may match no pack and still needs a
    // printable name.
    EXPECT_STREQ(ToString(static_cast<PackName>(6)), "Unknown");
}

TEST_F(TilePackTest, TileDataIsLookedUpByPackAndId) {
    TileDatabase database;
    // The first Travel pack has id 1 at position 0, so a lookup by position instead of id would
    // fail. The second one exists to show that its id 2 is not found.
    database.tilePacks = {
        TilePack{
            PackName::Food,
            {TileSharedData{0, "food/0.svg", Platform::Color::White()}, TileSharedData{1, "food/1.svg", {}}}},
        TilePack{PackName::Travel, {TileSharedData{1, "travel/1.svg", {}}}},
        TilePack{PackName::Travel, {TileSharedData{2, "second/2.svg", {}}}},
    };
    const TileSharedData* found = database.GetTileData(1, PackName::Travel);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->Icon, "travel/1.svg");
    EXPECT_EQ(found->ToString(), "1");
    EXPECT_EQ(database.GetTileData(0, PackName::Food)->Icon, "food/0.svg");
    // Only the first pack of a name is searched.
    EXPECT_EQ(database.GetTileData(2, PackName::Travel), nullptr);
    EXPECT_EQ(database.GetTileData(5, PackName::Food), nullptr);
    // An id missing from a pack that exists gives null silently; only a missing pack is logged.
    EXPECT_TRUE(game.LogLines().Lines().empty());

    // A missing pack is reported once.
    EXPECT_EQ(database.GetTileData(0, PackName::Sweets), nullptr);
    // Asks for another id of the same missing pack, which shows that the report is made once per
    // pack and not once per id.
    EXPECT_EQ(database.GetTileData(1, PackName::Sweets), nullptr);
    EXPECT_EQ(game.LogLines().Lines().size(), 1u);
    EXPECT_TRUE(game.LogLines().Contains(Platform::LogLevel::Error, "TileDatabase: no tile pack Sweets"));
}

TEST_F(TilePackTest, SuperIconsAreData) {
    const SuperIconsPack pack{3, {SuperIcons{0, "super/bomb-0.svg"}, SuperIcons{1, ""}}};
    EXPECT_EQ(pack.Type, 3);
    EXPECT_EQ(pack.Icons[0].Icon, "super/bomb-0.svg");
    EXPECT_TRUE(pack.Icons[1].Icon.empty());
}

}  // namespace
