/*
 * Checks Player, which holds the progress (level, last lost level, coins, stars and the daily
 * challenge) and saves the whole record when it changes. Data takes one of two ways in: a JSON
 * file passes through SavingSystem, which corrects impossible values, while a PlayerData made in
 * the test reaches Player without that step. Results are checked on the object and again on disk.
 * A LostLevel of -10 means that no loss is remembered.
 */
#include "logic/persistence/Player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "logic/analytics/AnalyticsLog.h"
#include "logic/persistence/SaveFile.h"
#include "logic/persistence/SavingSystem.h"
#include "support/LevelTestSupport.h"

namespace {

class PlayerTest : public ::testing::Test {
protected:
    // Reads the file anew at each call, so it shows the latest write. A missing file fails the
    // test but still gives a default record, so callers need no check of their own.
    PlayerData Saved() {
        auto data = SavingSystem<PlayerData>::LoadJsonGameData();
        EXPECT_TRUE(data);
        return data.value_or(PlayerData{});
    }

    TestSupport::IsolatedGame game;
};

TEST_F(PlayerTest, ANewPlayer) {
    const Player player(std::nullopt);
    EXPECT_EQ(player.Level(), 0);
    // Level counts from 0 and LevelView from 1, for showing to the player.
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
    // The values follow the field order: Level, LostLevel and Coins come first, and Stars is the
    // fifth.
    Player player(PlayerData{4, -10, 70, 12, 0, {}, {}});
    // The lost level is kept apart from the progress: 12 is stored as given although the player
    // stands at level 4.
    player.SaveLostLevel(12);
    EXPECT_EQ(player.LostLevel(), 12);
    EXPECT_EQ(player.Level(), 4);
    EXPECT_EQ(Saved().LostLevel, 12);
    EXPECT_EQ(Saved().Level, 4);
    EXPECT_EQ(Saved().Coins, 70);  // kept as loaded

    player.IncreaseLevel();
    // A win clears the remembered loss together with the step from level 4 to 5, and one save
    // carries both.
    EXPECT_EQ(player.LostLevel(), -10);
    EXPECT_EQ(Saved().LostLevel, -10);
    EXPECT_EQ(Saved().Level, 5);
}

TEST_F(PlayerTest, WinsAddTheirStarsToTheSavedTotal) {
    Player player(PlayerData{2, 9, 100, 0, 5, {}, {}});
    // The stars of the win are added to the loaded total: 5 + 3 = 8.
    player.IncreaseLevel(3);
    EXPECT_EQ(player.Stars(), 8);
    EXPECT_EQ(Saved().Stars, 8);
    EXPECT_EQ(Saved().Level, 3);
    player.IncreaseLevel(0);  // a win without stars saves the level all the same
    EXPECT_EQ(Saved().Stars, 8);
    EXPECT_EQ(Saved().Level, 4);

    // The total never wraps around.
    Player full(PlayerData{0, -10, 100, 0, std::numeric_limits<std::int32_t>::max() - 1, {}, {}});
    full.IncreaseLevel(3);
    // Adding 3 would pass the largest int32, so the win adds nothing. The total is not lowered
    // either, although it is far above what a loaded file may hold.
    EXPECT_EQ(full.Stars(), std::numeric_limits<std::int32_t>::max() - 1);
}

TEST_F(PlayerTest, StarsPerLevelUpgradeAnOldFileAndKeepOnlyBetterReplays) {
    // Each case: a saved file, then wins of levels by index with their stars (the next level when the
    // index is the saved progress, else a replay), and what the player reads after them.
    struct Win {
        std::int32_t index;
        std::int32_t stars;
        // The expected answer of RecordReplay. A win of the next level goes through IncreaseLevel
        // and does not use it.
        bool better;
    };
    struct Case {
        const char* name;
        const char* file;
        std::vector<Win> wins;
        std::int32_t total;
        // -1 stands for a level whose stars were never recorded, which differs from a recorded 0.
        std::vector<std::int32_t> best;  // BestStars of levels 0, 1, ...
        // What the level contributes to the total: its recorded stars or, without a record, its
        // share of the stars that no level accounts for. An old file with 6 stars and 3 won levels
        // gives each of them 2. Has to be as long as best, since one loop indexes both.
        std::vector<std::int32_t> counted;
    };
    // In the second case level 1 has a share of 2, so a replay with 2 stars changes nothing and
    // one with 3 raises the total by 1 to 7. In the fourth, level 0 goes from 1 to 3 stars and the
    // total from 3 to 5, while index 5 is refused as not yet won. In the last, 7 and "x" count as
    // not recorded, the entries for levels 3 and 4 lie beyond the three won levels, and the total
    // rises from 1 to the recorded 3.
    const Case cases[] = {
        {"an old file reads as its total, its won levels without stars",
         R"({"Level": 3, "LostLevel": -10, "Coins": 100, "MaxScore": 0, "Stars": 6})",
         {},
         6,
         {-1, -1, -1, -1},
         {2, 2, 2, 0}},
        {"an old file's replay counts only above the level's share",
         R"({"Level": 3, "LostLevel": -10, "Coins": 100, "MaxScore": 0, "Stars": 6})",
         {{1, 2, false}, {1, 3, true}, {2, 1, false}},
         7,
         {-1, 3, -1},
         {2, 3, 2}},
        {"a file without stars at all",
         R"({"Level": 2, "LostLevel": -10, "Coins": 100, "MaxScore": 0})",
         {{0, 1, true}, {2, 2, true}},
         3,
         {1, -1, 2},
         {1, 0, 2}},
        {"recorded stars: a worse or equal replay keeps the best, a better one raises the total",
         R"({"Level": 2, "LostLevel": -10, "Coins": 100, "MaxScore": 0, "Stars": 3, "LevelStars": [1, 2]})",
         {{1, 1, false}, {1, 2, false}, {0, 3, true}, {5, 3, false}},
         5,
         {3, 2, -1},
         {3, 2, 0}},
        {"damaged entries read as not recorded, a total below the recorded is raised, levels not won drop",
         R"({"Level": 3, "LostLevel": -10, "Coins": 100, "MaxScore": 0, "Stars": 1,
             "LevelStars": [3, 7, "x", 2, 2]})",
         {},
         3,
         {3, -1, -1, -1},
         {3, 0, 0, 0}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ASSERT_TRUE(Platform::FileStore::WriteAtomic(SavingSystem<PlayerData>::SavePath(), test.file));
        Player player(SavingSystem<PlayerData>::LoadJsonGameData());
        for (const Win& win : test.wins) {
            // Compared with the current progress, which moves on with each next-level win. In the
            // third case index 2 equals Level 2, so it counts as a new win and not as a replay.
            if (win.index == player.Level()) {
                player.IncreaseLevel(win.stars);
            } else {
                EXPECT_EQ(player.RecordReplay(win.index, win.stars), win.better) << win.index;
            }
        }
        EXPECT_EQ(player.Stars(), test.total);
        for (size_t i = 0; i < test.best.size(); ++i) {
            EXPECT_EQ(player.BestStars(static_cast<std::int32_t>(i)), test.best[i]) << i;
            EXPECT_EQ(player.CountedStars(static_cast<std::int32_t>(i)), test.counted[i]) << i;
        }
        // What was kept survives a new start.
        if (!test.wins.empty()) {
            // Cases without wins have written nothing, so loading their file again would only
            // repeat the first load.
            const Player again(SavingSystem<PlayerData>::LoadJsonGameData());
            EXPECT_EQ(again.Stars(), test.total);
            EXPECT_EQ(again.Data().LevelStars, player.Data().LevelStars);
        }
    }
}

TEST_F(PlayerTest, ANegativeLevelIsCorrectedAndWrittenBack) {
    Player player(PlayerData{-4, 7, 100, 0, 2, {}, {}});
    // The constructor leaves a negative level as it is; only this call corrects it and saves the
    // result.
    player.CorrectNegativeLevel();
    EXPECT_EQ(player.Level(), 0);
    const PlayerData saved = Saved();
    EXPECT_EQ(saved.Level, 0);
    EXPECT_EQ(saved.LostLevel, 7);  // the rest stays as it was
    EXPECT_EQ(saved.Stars, 2);

    // A level that needs no correction writes nothing.
    std::filesystem::remove(SavingSystem<PlayerData>::SavePath());
    player.CorrectNegativeLevel();
    EXPECT_FALSE(std::filesystem::exists(SavingSystem<PlayerData>::SavePath()));
}

TEST_F(PlayerTest, EverySaveIsReportedToEveryListener) {
    // Two observers of the process-wide notices: neither replaces the other.
    std::vector<std::string> first;
    std::vector<std::string> second;
    // Both vectors are declared before the subscriptions, so they outlive the lambdas that refer
    // to them.
    ScopedSubscription a(SaveFile::Saved, [&](const std::filesystem::path& file) {
        first.push_back(file.filename().string());
    });
    ScopedSubscription b(SaveFile::Saved, [&](const std::filesystem::path& file) {
        second.push_back(file.filename().string());
    });
    Player player(std::nullopt);
    player.IncreaseLevel();
    // Exactly one entry: a win saves once, even though it changes several fields.
    EXPECT_EQ(first, (std::vector<std::string>{"PlayerData"}));
    EXPECT_EQ(second, first);

    // The same check for a second notice. Its names are added to the same vectors, which is why
    // only the last entry is compared below.
    ScopedSubscription analytics(AnalyticsLog::EventLogged,
                                 [&](const std::string& name) { first.push_back(name); });
    ScopedSubscription more(AnalyticsLog::EventLogged,
                            [&](const std::string& name) { second.push_back(name); });
    AnalyticsLog::LevelEnd(3);
    EXPECT_EQ(first.back(), "level_complete_3");
    EXPECT_EQ(second.back(), "level_complete_3");
}

TEST_F(PlayerTest, SavedLevelsOutsideTheRangeAreClampedAndNeverOverflow) {
    constexpr std::int32_t max = PlayerData::MaxLevel;
    // Indexes above the range are clamped as they are read; negative ones are read as they are (the
    // level selector corrects them and writes them back) and show as the first level.
    struct Case {
        // Kept as text because it is pasted into the JSON and into the expected warning, digit for
        // digit.
        const char* level;
        std::int32_t loaded;
        bool warned;
        std::int32_t afterWin;
    };
    // 999999 lies on the limit, so it loads without a warning, and a win cannot raise it. 999998
    // still has room for one win. A win from any negative level gives 1, as if the player had
    // stood at 0.
    const Case cases[] = {
        {"2147483647", max, true, max}, {"1000000", max, true, max},
        {"999999", max, false, max},    {"999998", max - 1, false, max},
        {"17", 17, false, 18},          {"0", 0, false, 1},
        {"-1", -1, false, 1},           {"-2147483648", std::numeric_limits<std::int32_t>::min(), false, 1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.level);
        game.LogLines().Clear();
        ASSERT_TRUE(Platform::FileStore::WriteAtomic(
            SavingSystem<PlayerData>::SavePath(),
            std::string(R"({"Level": )") + test.level + R"(, "LostLevel": 3, "Coins": 100, "MaxScore": 0})"));
        Player player(SavingSystem<PlayerData>::LoadJsonGameData());
        EXPECT_EQ(player.Level(), test.loaded);
        // The index plus one, but at least 1: 17 shows as 18, and both 0 and -1 show as 1. The sum
        // is done in 64 bits so that the test itself cannot overflow.
        EXPECT_EQ(player.LevelView(), std::max<std::int64_t>(1, std::int64_t{test.loaded} + 1));
        const std::string warning =
            std::string("Save file PlayerData: Level ") + test.level + " is above 999999; 999999 is used";
        // Compared with warned in both directions, so a warning for a level inside the range fails
        // as well.
        EXPECT_EQ(game.LogLines().Contains(Platform::LogLevel::Warning, warning), test.warned);
        player.IncreaseLevel();
        EXPECT_EQ(player.Level(), test.afterWin);
        EXPECT_EQ(Saved().Level, player.Level());
        EXPECT_EQ(player.LostLevel(), -10);
    }
    // A record made in memory with the largest int32 still shows a number and stays put.
    Player extreme(PlayerData{std::numeric_limits<std::int32_t>::max(), -10, 100, 0, 0, {}, {}});
    // Made in memory, the record skips the clamping done on load. One more than this index does
    // not fit into an int32, so the view stays at the largest value instead of wrapping to a
    // negative one.
    EXPECT_EQ(extreme.LevelView(), std::numeric_limits<std::int32_t>::max());
    extreme.IncreaseLevel();
    EXPECT_EQ(extreme.Level(), std::numeric_limits<std::int32_t>::max());
}

TEST_F(PlayerTest, SavedStarsNoPlayCanGiveAreClampedWithAWarning) {
    struct Case {
        const char* stars;
        std::int32_t loaded;
        // Null means that no warning is expected.
        const char* warning;
    };
    // The upper limit is 3 x 999999 = 2999997, three stars for each level up to the highest. It
    // does not depend on the saved progress: the files below have Level 4, and 2999997 still loads
    // without a warning.
    const Case cases[] = {
        {"12", 12, nullptr},
        {"0", 0, nullptr},
        {"-5", 0, "Stars -5 is below 0; 0 is used"},
        {"-2147483648", 0, "Stars -2147483648 is below 0; 0 is used"},
        {"2999997", 2'999'997, nullptr},
        {"2147483647", 2'999'997, "Stars 2147483647 is above 2999997; 2999997 is used"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.stars);
        game.LogLines().Clear();
        ASSERT_TRUE(Platform::FileStore::WriteAtomic(
            SavingSystem<PlayerData>::SavePath(),
            std::string(R"({"Level": 4, "LostLevel": 3, "Coins": 100, "MaxScore": 0, "Stars": )") +
                test.stars + "}"));
        const Player player(SavingSystem<PlayerData>::LoadJsonGameData());
        EXPECT_EQ(player.Stars(), test.loaded);
        if (test.warning) {
            EXPECT_TRUE(game.LogLines().Contains(Platform::LogLevel::Warning,
                                                 std::string("Save file PlayerData: ") + test.warning));
        } else {
            // Looks for any warning at all, not just one about stars, so a valid file must load
            // without a single one.
            EXPECT_TRUE(
                std::none_of(game.LogLines().Lines().begin(), game.LogLines().Lines().end(),
                             [](const auto& line) { return line.Level == Platform::LogLevel::Warning; }));
        }
    }
}

}  // namespace

// The fixture from the unnamed namespace can still be used here, as that namespace only hides its
// names from other source files.
TEST_F(PlayerTest, TheDailyChallengeKeepsTheDaysLevelAndOnlyABetterResultOfThatDay) {
    // A file without the day's record reads without one and is written without one.
    const char* old = R"({"Level": 2, "LostLevel": -10, "Coins": 100, "MaxScore": 0, "Stars": 4})";
    ASSERT_TRUE(Platform::FileStore::WriteAtomic(SavingSystem<PlayerData>::SavePath(), old));
    Player player(SavingSystem<PlayerData>::LoadJsonGameData());
    EXPECT_FALSE(player.Daily());
    EXPECT_FALSE(player.RecordDaily("2027-01-05", 3, 900));  // no level kept for the day
    // Forces a save while there is no daily record, and moves the progress from 2 to 3, which the
    // last line of the test checks.
    player.IncreaseLevel(2);
    EXPECT_EQ(Platform::FileStore::ReadAll(SavingSystem<PlayerData>::SavePath())->find("Daily"),
              std::string::npos);

    // A day's level has to be kept before a result for it can be recorded; until the first win it
    // reads as not won.
    player.KeepDaily("2027-01-05", "LINK1");
    ASSERT_TRUE(player.Daily());
    EXPECT_FALSE(player.Daily()->Won());
    struct Win {
        const char* date;
        std::int32_t stars;
        std::int32_t score;
        bool better;
    };
    // The order matters, as each result is measured against the best so far. Stars decide first
    // and the score only breaks ties: 501 beats 500 at one star, two stars with 300 beat that, and
    // 9000 points with one star no longer count. An equal result is not better. The last entry has
    // three stars but is refused for its date.
    const Win wins[] = {
        {"2027-01-05", 1, 500, true},   {"2027-01-05", 1, 400, false}, {"2027-01-05", 1, 500, false},
        {"2027-01-05", 1, 501, true},   {"2027-01-05", 2, 300, true},  {"2027-01-05", 1, 9000, false},
        {"2027-01-04", 3, 9000, false},  // another day's level
    };
    for (const Win& win : wins) {
        EXPECT_EQ(player.RecordDaily(win.date, win.stars, win.score), win.better)
            << win.date << " " << win.stars << " " << win.score;
    }
    const DailyRecord best{"2027-01-05", "LINK1", 2, 300};
    EXPECT_EQ(*player.Daily(), best);
    // Kept across a start; keeping the same level again changes nothing, a new day starts afresh.
    Player again(SavingSystem<PlayerData>::LoadJsonGameData());
    ASSERT_TRUE(again.Daily());
    EXPECT_EQ(*again.Daily(), best);
    // The same date and link must not reset the record, or opening the day's level again would
    // wipe out the result already won.
    again.KeepDaily("2027-01-05", "LINK1");
    EXPECT_EQ(*again.Daily(), best);
    again.KeepDaily("2027-01-06", "LINK2");
    EXPECT_EQ(*again.Daily(), (DailyRecord{"2027-01-06", "LINK2", DailyRecord::NotWon, 0}));
    // KeepDaily saves by itself, so the fresh record is on disk before any result is recorded.
    EXPECT_EQ(Saved().Daily, again.Daily());
    EXPECT_EQ(again.Level(), 3);
}

TEST_F(PlayerTest, ADamagedDailyRecordIsDroppedOrReadAsNotWon) {
    struct Case {
        // Raw JSON that is pasted in as the value of Daily, so it need not be an object.
        const char* daily;
        std::optional<DailyRecord> read;
    };
    // Date and Link decide whether there is a record at all: if either is missing or not text, or
    // the value is no object, the record is dropped. With both present, a bad result costs only
    // the result. Stars 4 or Score -3 turns both numbers into the not-won pair -1 and 0, so the
    // valid 10 beside the 4 is given up too.
    const Case cases[] = {
        {R"({"Date": "2027-01-05", "Link": "L", "Stars": 2, "Score": 10})",
         DailyRecord{"2027-01-05", "L", 2, 10}},
        {R"({"Date": "2027-01-05", "Link": "L"})", DailyRecord{"2027-01-05", "L", -1, 0}},
        {R"({"Date": "2027-01-05", "Link": "L", "Stars": 4, "Score": 10})",
         DailyRecord{"2027-01-05", "L", -1, 0}},
        {R"({"Date": "2027-01-05", "Link": "L", "Stars": 1, "Score": -3})",
         DailyRecord{"2027-01-05", "L", -1, 0}},
        {R"({"Date": "2027-01-05", "Link": 7})", std::nullopt},
        {R"({"Link": "L"})", std::nullopt},
        {R"("2027-01-05")", std::nullopt},
        {R"([1, 2])", std::nullopt},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.daily);
        ASSERT_TRUE(Platform::FileStore::WriteAtomic(
            SavingSystem<PlayerData>::SavePath(),
            std::string(
                R"({"Level": 4, "LostLevel": -10, "Coins": 100, "MaxScore": 0, "Stars": 5, "Daily": )") +
                test.daily + "}"));
        const Player player(SavingSystem<PlayerData>::LoadJsonGameData());
        EXPECT_EQ(player.Daily(), test.read);
        EXPECT_EQ(player.Level(), 4);  // the rest of the progress is read as it is
        EXPECT_EQ(player.Stars(), 5);
    }
}
