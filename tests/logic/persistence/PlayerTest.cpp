#include "logic/persistence/Player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "logic/persistence/SavingSystem.h"
#include "support/LevelTestSupport.h"

namespace {

class PlayerTest : public ::testing::Test {
protected:
    PlayerData Saved() {
        auto data = SavingSystem<PlayerData>::LoadJsonGameData();
        EXPECT_TRUE(data);
        return data.value_or(PlayerData{});
    }

    void Playing(std::int32_t id) {
        LevelConfigEntity row;
        row.Lvl = id;
        row.Pack = "Sweets";
        Settings::SetLevel(std::make_shared<Level>(std::make_shared<const LevelConfigEntity>(row)));
    }

    TestSupport::IsolatedGame game;
};

TEST_F(PlayerTest, ANewPlayer) {
    const Player player(std::nullopt);
    EXPECT_EQ(player.Level(), 0);
    EXPECT_EQ(player.LevelView(), 1);
    EXPECT_EQ(player.LostLevel(), -10);
    EXPECT_EQ(player.Data().Coins, 100);
    EXPECT_EQ(player.Data().MaxScore, 0);
    // Nothing is written until something changes.
    EXPECT_FALSE(std::filesystem::exists(SavingSystem<PlayerData>::SavePath()));
}

TEST_F(PlayerTest, WinningTheFirstLevelWritesTheProgress) {
    Player player(std::nullopt);
    player.IncreaseLevel();
    EXPECT_EQ(player.Level(), 1);
    EXPECT_EQ(player.LevelView(), 2);
    const PlayerData saved = Saved();
    EXPECT_EQ(saved.Level, 1);
    EXPECT_EQ(saved.LostLevel, -10);
    EXPECT_EQ(saved.Coins, 100);
    EXPECT_EQ(saved.MaxScore, 0);
}

TEST_F(PlayerTest, LosingRemembersTheLevelUntilTheNextWin) {
    Player player(PlayerData{4, -10, 70, 12});
    Playing(12);
    player.SaveLostLevel();
    EXPECT_EQ(player.LostLevel(), 12);
    EXPECT_EQ(player.Level(), 4);
    EXPECT_EQ(Saved().LostLevel, 12);
    EXPECT_EQ(Saved().Level, 4);
    EXPECT_EQ(Saved().Coins, 70);  // kept as loaded

    player.IncreaseLevel();
    EXPECT_EQ(player.LostLevel(), -10);
    EXPECT_EQ(Saved().LostLevel, -10);
    EXPECT_EQ(Saved().Level, 5);
}

TEST_F(PlayerTest, LosingWithoutALevelSavesNothing) {
    Player player(std::nullopt);
    Settings::Player();  // load first, so only the loss is logged below
    game.LogLines().Clear();
    player.SaveLostLevel();
    EXPECT_EQ(player.LostLevel(), -10);
    EXPECT_FALSE(std::filesystem::exists(SavingSystem<PlayerData>::SavePath()));
    EXPECT_TRUE(game.LogLines().Contains(Platform::LogLevel::Error,
                                         "Player: no level is being played; the lost level is not saved"));
}

TEST_F(PlayerTest, SavedLevelsOutsideTheRangeAreClampedAndNeverOverflow) {
    constexpr std::int32_t max = PlayerData::MaxLevel;
    struct Case {
        const char* level;
        std::int32_t loaded;
        bool warned;
    };
    const Case cases[] = {
        {"2147483647", max, true}, {"-2147483648", 0, true},   {"-1", 0, true}, {"1000000", max, true},
        {"999999", max, false},    {"999998", max - 1, false}, {"0", 0, false}, {"17", 17, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.level);
        game.LogLines().Clear();
        ASSERT_TRUE(Platform::FileStore::WriteAtomic(
            SavingSystem<PlayerData>::SavePath(),
            std::string(R"({"Level": )") + test.level + R"(, "LostLevel": 3, "Coins": 100, "MaxScore": 0})"));
        Player player(SavingSystem<PlayerData>::LoadJsonGameData());
        EXPECT_EQ(player.Level(), test.loaded);
        EXPECT_EQ(player.LevelView(), test.loaded + 1);
        const std::string warning = std::string("Save file PlayerData: Level ") + test.level +
                                    " is outside 0 to 999999; " + std::to_string(test.loaded) + " is used";
        EXPECT_EQ(game.LogLines().Contains(Platform::LogLevel::Warning, warning), test.warned);
        player.IncreaseLevel();
        EXPECT_EQ(player.Level(), std::min(test.loaded + 1, max));
        EXPECT_EQ(Saved().Level, player.Level());
        EXPECT_EQ(player.LostLevel(), -10);
    }
    // A record made in memory with the largest int32 still shows a number and stays put.
    Player extreme(PlayerData{std::numeric_limits<std::int32_t>::max(), -10, 100, 0});
    EXPECT_EQ(extreme.LevelView(), std::numeric_limits<std::int32_t>::max());
    extreme.IncreaseLevel();
    EXPECT_EQ(extreme.Level(), std::numeric_limits<std::int32_t>::max());
}

}  // namespace
