/*
 * Checks how copies of the game share one data directory: the copy holding the lock removes the
 * leftovers of interrupted saves and writes progress, while a second copy plays but saves nothing.
 * SetUp stores progress with one level won before any launch. The tests then compare the files
 * left in dataDir with the printed lines and the log.
 */
#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "platform/services/DataDirectoryLock.h"
#include "support/OtherCopy.h"

namespace {

// Both levels ask for just four of Tile01 in 30 moves. The saved progress leads to the second one,
// so that one has to be winnable too.
const char* Levels = R"({
    "Levels": [
        {"Lvl": 1, "Pack": "Colors", "Rows": 6, "Columns": 6, "GridShape": 0, "TilesAmount": 3, "Moves": 30,
         "TargetType": "Tiny", "SpawnDistribution": "Even"},
        {"Lvl": 2, "Pack": "Colors", "Rows": 6, "Columns": 6, "GridShape": 0, "TilesAmount": 3, "Moves": 30,
         "TargetType": "Tiny", "SpawnDistribution": "Even"}
    ],
    "Targets": [{"Name": "Tiny", "Tile01": 4, "Tile02": 0, "Tile03": 0, "Tile04": 0, "Tile05": 0, "Tile06": 0}],
    "TileDistribution": [{"Name": "Even", "Tile01": 10, "Tile02": 10, "Tile03": 10, "Tile04": 10, "Tile05": 10, "Tile06": 10}]
})";

const char* WinOneLevel =
    R"([{"wait": 1.0}, {"button": "Start"}, {"autoTap": 30}, {"wait": 2.0}, {"quit": true}])";

class DataDirectoryTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        UseLevels(Levels);
        ASSERT_TRUE(Platform::FileStore::WriteAtomic(
            dataDir / "PlayerData", R"({"Level": 1, "LostLevel": -10, "Coins": 100, "MaxScore": 0})"));
    }
    void TearDown() override {
        SceneTest::TearDown();
        // The lock is process-wide state, so it is given up here, once the scene has gone;
        // otherwise the next test could start with it still held.
        Platform::DataDirectoryLock::Release();
    }
};

TEST_F(DataDirectoryTest, TemporaryFilesOfInterruptedSavesAreRemovedAtStart) {
    for (const char* name : {".PlayerData.tmp-q1W2e3", ".LocalSettingsData.tmp-ZZZZZZ"}) {
        // The cut-off text stands for a save that broke halfway. The log check below counts these
        // two files, so its number has to follow this list.
        ASSERT_TRUE(Platform::FileStore::WriteAtomic(dataDir / name, "{\"Level\""));
    }
    Launch(R"([{"quit": true}])");
    EXPECT_EQ(Platform::DataDirectoryLock::Current(), Platform::DataDirectoryLock::State::Held);
    EXPECT_FALSE(std::filesystem::exists(dataDir / ".PlayerData.tmp-q1W2e3"));
    EXPECT_FALSE(std::filesystem::exists(dataDir / ".LocalSettingsData.tmp-ZZZZZZ"));
    EXPECT_TRUE(std::filesystem::exists(dataDir / "PlayerData"));
    EXPECT_TRUE(
        log.Sink().Contains(Platform::LogLevel::Info,
                            "Removed 2 temporary files left by interrupted saves in " + dataDir.string()));
}

TEST_F(DataDirectoryTest, ASecondCopyOnTheSameDataPlaysWithoutSaving) {
    // Takes the lock before Launch, so the game under test finds it held.
    TestSupport::OtherCopy first(dataDir);
    ASSERT_EQ(first.State(), Platform::DataDirectoryLock::State::Held);
    // A leftover of the first copy's save in progress is not this copy's to remove.
    ASSERT_TRUE(Platform::FileStore::WriteAtomic(dataDir / ".PlayerData.tmp-q1W2e3", "{"));

    Launch(WinOneLevel);
    RunToEnd();
    EXPECT_TRUE(log.Sink().Contains(Platform::LogLevel::Warning,
                                    "The game is already running with the data in " + dataDir.string() +
                                        "; this copy plays without saving"));
    EXPECT_TRUE(LinesInOrder({"state Started", "win", "popup Win"}));
    EXPECT_FALSE(HasLine("saved PlayerData"));
    // A saved win would have made this 2. The comma in the pattern keeps a value such as 10 from
    // matching.
    EXPECT_NE(SavedFile("PlayerData").find(R"("Level": 1,)"), std::string::npos) << SavedFile("PlayerData");
    EXPECT_TRUE(
        log.Sink().Contains(Platform::LogLevel::Info,
                            "PlayerData not written: another copy of the game is running with this data"));
    EXPECT_TRUE(std::filesystem::exists(dataDir / ".PlayerData.tmp-q1W2e3"));

    // Once the first copy has ended, the next start owns the data and saves.
    first.End();
    Restart();
    UseLevels(Levels);
    Launch(WinOneLevel);
    RunToEnd();
    EXPECT_TRUE(LinesInOrder({"win", "saved PlayerData", "popup Win"}));
    // The run before saved nothing, so this win raises Level from 1 to 2.
    EXPECT_NE(SavedFile("PlayerData").find(R"("Level": 2,)"), std::string::npos) << SavedFile("PlayerData");
}

}  // namespace
