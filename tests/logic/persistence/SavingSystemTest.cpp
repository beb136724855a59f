/*
 * Checks that player progress and local settings survive the trip to a JSON file and back, and
 * that a bad file, a failed write or a second running copy ends in the right log line without
 * losing data. Each test drives the static save and load calls, then inspects the files, the
 * captured log and the events. The data directory, its lock, the event subscribers and the task
 * runner are set through static members, so tests that change them put them back. The first
 * fixture saves within the call; the second hands writes to a worker thread and must call
 * FinishPending before it looks at results.
 */
#include "logic/persistence/SavingSystem.h"

#include <gtest/gtest.h>

#include <fstream>
#include <thread>
#include <vector>

#include "logic/persistence/LocalSettingsData.h"
#include "logic/persistence/PlayerData.h"
#include "support/LevelTestSupport.h"
#include "support/OtherCopy.h"

namespace {

using Platform::LogLevel;

// Searching backwards from position 0 can only match at index 0, so this is a prefix test. It
// serves messages whose tail varies, such as a file size or a system error text. Level and prefix
// must match on the same line.
bool StartsALine(const Platform::CapturingLogSink& log, LogLevel level, const std::string& start) {
    for (const auto& line : log.Lines()) {
        if (line.Level == level && line.Text.rfind(start, 0) == 0) {
            return true;
        }
    }
    return false;
}

class SavingSystemTest : public ::testing::Test {
protected:
    std::filesystem::path File(const char* name) const { return game.DataDirectory() / name; }
    // A plain write: the test sets up a file as a previous run or a damaged disk left it.
    void WriteFile(const char* name, std::string_view text) const {
        // Binary mode keeps the bytes exactly as given, since later checks compare files and sizes
        // with the same text. Truncation matters where a test writes the same name repeatedly: a
        // shorter text must not keep the tail of a longer one.
        std::ofstream out(File(name), std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        // A failed ASSERT returns from this helper only, which is why it has to return void; the
        // calling test is marked failed but runs on.
        ASSERT_TRUE(out.good());
    }

    TestSupport::IsolatedGame game;
};

TEST_F(SavingSystemTest, PathIsTheTypeNameInTheDataDirectory) {
    EXPECT_EQ(SavingSystem<PlayerData>::SavePath(), File("PlayerData"));
    EXPECT_EQ(SavingSystem<LocalSettingsData>::SavePath(), File("LocalSettingsData"));

    // A changed data directory is followed.
    TestSupport::TempDirectory other;
    Platform::FileStore::SetDataDirectory(other.Path());
    EXPECT_EQ(SavingSystem<PlayerData>::SavePath(), other.Path() / "PlayerData");
    // The directory goes back to the fixture's own before `other` goes out of scope, so the path
    // never points into a temporary directory that has ended.
    Platform::FileStore::SetDataDirectory(game.DataDirectory());
    SavingSystem<PlayerData>::ResetPathForTests();
    EXPECT_EQ(SavingSystem<PlayerData>::SavePath(), File("PlayerData"));
}

TEST_F(SavingSystemTest, MissingFileIsAFirstStartAndNothing) {
    EXPECT_FALSE(SavingSystem<PlayerData>::LoadJsonGameData());
    const auto& lines = game.LogLines().Lines();
    // An ASSERT rather than an EXPECT, because the next lines index the first entry and must not
    // run on an empty log.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].Level, LogLevel::Info);  // the normal first run, not a fault
    EXPECT_EQ(lines[0].Text, "No save data to load");
}

TEST_F(SavingSystemTest, RecordsAreWrittenInFieldOrderAndReadBack) {
    // The exact text is compared, so key names, their order, the four-space indent and the final
    // newline are all fixed. Seven values are given but six keys appear in the file.
    SavingSystem<PlayerData>::SaveJsonGameData(PlayerData{1, -10, 100, 0, 3, {}, {}});
    EXPECT_EQ(TestSupport::ReadFile(File("PlayerData")),
              "{\n    \"Level\": 1,\n    \"LostLevel\": -10,\n    \"Coins\": 100,\n    \"MaxScore\": 0,\n"
              "    \"Stars\": 3,\n    \"LevelStars\": []\n}\n");
    // Only the two mute flags are given; SuperHints and Vibration reach the file as true from the
    // record's own defaults.
    SavingSystem<LocalSettingsData>::SaveJsonGameData(LocalSettingsData{true, false});
    EXPECT_EQ(TestSupport::ReadFile(File("LocalSettingsData")),
              "{\n    \"MusicMute\": true,\n    \"SoundsMute\": false,\n    \"SuperHints\": true,\n"
              "    \"Vibration\": true\n}\n");

    // Five different numbers, with LostLevel, Coins, MaxScore and Stars all away from their
    // starting values of -10, 100, 0 and 0, so a swapped or skipped field shows up.
    SavingSystem<PlayerData>::SaveJsonGameData(PlayerData{7, 12, 55, 900, 14, {}, {}});
    const auto player = SavingSystem<PlayerData>::LoadJsonGameData();
    ASSERT_TRUE(player);
    EXPECT_EQ(player->Level, 7);
    EXPECT_EQ(player->LostLevel, 12);
    EXPECT_EQ(player->Coins, 55);
    EXPECT_EQ(player->MaxScore, 900);
    EXPECT_EQ(player->Stars, 14);
    const auto settings = SavingSystem<LocalSettingsData>::LoadJsonGameData();
    ASSERT_TRUE(settings);
    EXPECT_TRUE(settings->MusicMute);
    EXPECT_FALSE(settings->SoundsMute);
    // The log was not cleared since the start, so this covers every save and load above: success
    // is silent.
    EXPECT_TRUE(game.LogLines().Lines().empty());
}

TEST_F(SavingSystemTest, KeyOrderAndSpacingOfTheFileDoNotMatter) {
    // Extra is a key the record does not know, and it is ignored without a log line.
    WriteFile("PlayerData", R"({"MaxScore":3,"Coins":4,"LostLevel":5,"Level":6,"Extra":[1]})");
    const auto player = SavingSystem<PlayerData>::LoadJsonGameData();
    ASSERT_TRUE(player);
    EXPECT_EQ(player->Level, 6);
    EXPECT_EQ(player->LostLevel, 5);
    // A file from before the star total simply has none: no warning, no copy aside.
    EXPECT_EQ(player->Stars, 0);
    EXPECT_TRUE(game.LogLines().Lines().empty());
    EXPECT_FALSE(std::filesystem::exists(File("PlayerData.damaged")));
}

TEST_F(SavingSystemTest, AStarTotalOfTheWrongTypeKeepsItsStartingValue) {
    // Unlike an absent star total, which is accepted silently, one that is present with the wrong
    // type is reported. The other fields still load.
    WriteFile("PlayerData",
              R"({"Level": 2, "LostLevel": -10, "Coins": 100, "MaxScore": 0, "Stars": "many"})");
    const auto player = SavingSystem<PlayerData>::LoadJsonGameData();
    ASSERT_TRUE(player);
    EXPECT_EQ(player->Level, 2);
    EXPECT_EQ(player->Stars, 0);
    EXPECT_TRUE(game.LogLines().Contains(
        LogLevel::Warning,
        "Save file PlayerData: values of the wrong type keep their starting values: Stars"));
}

TEST_F(SavingSystemTest, AbsentAndWrongTypedKeysKeepStartingValues) {
    // No conversion is attempted: the string "12" does not become 12 and 1.5 is not cut to 1, so
    // LostLevel stays -10 and Coins stays 100.
    WriteFile("PlayerData", R"({"Level": 4, "LostLevel": "12", "Coins": 1.5})");
    const auto player = SavingSystem<PlayerData>::LoadJsonGameData();
    ASSERT_TRUE(player);
    EXPECT_EQ(player->Level, 4);
    EXPECT_EQ(player->LostLevel, -10);
    EXPECT_EQ(player->Coins, 100);
    EXPECT_EQ(player->MaxScore, 0);
    const auto& log = game.LogLines();
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "Save file PlayerData: values of the wrong type keep their starting values: "
                             "LostLevel, Coins"));
    // Stars is absent from this file too, yet only MaxScore is listed, because a missing star
    // total is not a fault.
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "Save file PlayerData: missing keys keep their starting values: MaxScore"));
    // The file as it was is kept aside, so the next save cannot lose what was in it.
    EXPECT_EQ(TestSupport::ReadFile(File("PlayerData.damaged")),
              R"({"Level": 4, "LostLevel": "12", "Coins": 1.5})");

    game.LogLines().Clear();
    // Here keys are only absent, none has a wrong type. That gives a single log line for all of
    // them and no copy aside.
    WriteFile("LocalSettingsData", R"({"SoundsMute": true})");
    const auto settings = SavingSystem<LocalSettingsData>::LoadJsonGameData();
    ASSERT_TRUE(settings);
    EXPECT_FALSE(settings->MusicMute);
    EXPECT_TRUE(settings->SoundsMute);
    EXPECT_EQ(game.LogLines().Lines().size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(File("LocalSettingsData.damaged")));
}

TEST_F(SavingSystemTest, DamagedFilesAreTreatedAsMissingAndKeptAside) {
    struct Case {
        const char* text;
        const char* reason;
    };
    // The first two texts fail to parse: one is empty, the other is cut off before its closing
    // brace. The last two are valid JSON, an array and a string, and are refused because a record
    // needs an object at the top.
    for (const Case& c :
         {Case{"", "not JSON"}, Case{"{\"Level\": 3", "not JSON"}, Case{"[1, 2]", "it holds no JSON object"},
          Case{"\"PlayerData\"", "it holds no JSON object"}}) {
        game.LogLines().Clear();
        std::filesystem::remove(File("PlayerData.damaged"));  // a case's copy, looked at below
        WriteFile("PlayerData", c.text);
        EXPECT_FALSE(SavingSystem<PlayerData>::LoadJsonGameData()) << c.text;
        bool warned = false;
        for (const auto& line : game.LogLines().Lines()) {
            EXPECT_NE(line.Level, LogLevel::Error) << line.Text;
            // Only the start of the message up to the reason is compared, so any detail after it
            // may vary.
            warned = warned ||
                     (line.Level == LogLevel::Warning &&
                      line.Text.rfind(std::string("Save file PlayerData is damaged (") + c.reason, 0) == 0);
        }
        EXPECT_TRUE(warned) << c.text;
        EXPECT_EQ(TestSupport::ReadFile(File("PlayerData.damaged")), c.text);
        EXPECT_FALSE(std::filesystem::exists(File("PlayerData")));  // moved, not copied
    }
}

TEST_F(SavingSystemTest, AnOversizedFileIsNotReadAndIsMovedAsideWhole) {
    // Valid JSON, only far too large for a save: read, it would hold up the start.
    std::string text(SaveFile::MaxBytes, ' ');
    // The text is MaxBytes + 12 bytes long, 12 being the length of the object. Leading spaces are
    // legal JSON, so size is the only ground for refusing it.
    text += "{\"Level\": 4}";
    WriteFile("PlayerData", text);
    // The usual name for the kept copy is already taken, so the new one must go to
    // "PlayerData.damaged-2" and leave the older one untouched.
    WriteFile("PlayerData.damaged", "an older one");
    EXPECT_FALSE(SavingSystem<PlayerData>::LoadJsonGameData());
    EXPECT_TRUE(StartsALine(game.LogLines(), LogLevel::Warning, "Save file PlayerData is too large ("));
    EXPECT_EQ(std::filesystem::file_size(File("PlayerData.damaged-2")), text.size());
    EXPECT_EQ(TestSupport::ReadFile(File("PlayerData.damaged")), "an older one");
    SavingSystem<PlayerData>::SaveJsonGameData(PlayerData{2, -10, 100, 0, 0, {}, {}});
    EXPECT_EQ(SavingSystem<PlayerData>::LoadJsonGameData()->Level, 2);
}

TEST_F(SavingSystemTest, ADirectoryAtTheSavePathIsNamedAndMovedAsideSoSavesWorkAgain) {
    std::filesystem::create_directories(File("PlayerData") / "photos");
    WriteFile("PlayerData/photos/kept", "user data");
    EXPECT_FALSE(SavingSystem<PlayerData>::LoadJsonGameData());
    // Something does exist at the path, so it must not pass for a normal first start.
    EXPECT_FALSE(game.LogLines().Contains(LogLevel::Info, "No save data to load"));
    EXPECT_TRUE(StartsALine(
        game.LogLines(), LogLevel::Warning,
        "Save file PlayerData at " + File("PlayerData").string() + " is a directory, not a file"));
    // The whole tree is moved, so a file two levels down is still readable under the new name.
    EXPECT_EQ(TestSupport::ReadFile(File("PlayerData.damaged") / "photos" / "kept"), "user data");
    game.LogLines().Clear();
    SavingSystem<PlayerData>::SaveJsonGameData(PlayerData{5, -10, 100, 0, 0, {}, {}});
    EXPECT_FALSE(StartsALine(game.LogLines(), LogLevel::Error, "Saving PlayerData failed"));
    EXPECT_EQ(SavingSystem<PlayerData>::LoadJsonGameData()->Level, 5);
}

TEST_F(SavingSystemTest, AFailedSaveIsAnErrorWithTheReason) {
    // A directory where the file should be cannot be replaced.
    std::filesystem::create_directories(File("PlayerData") / "blocker");
    SavingSystem<PlayerData>::SaveJsonGameData(PlayerData{});
    const auto& lines = game.LogLines().Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].Level, LogLevel::Error);
    EXPECT_EQ(lines[0].Text.rfind("Saving PlayerData failed: ", 0), 0u) << lines[0].Text;
    // The text must be longer than the bare prefix, which proves that a reason follows it.
    EXPECT_GT(lines[0].Text.size(), std::string("Saving PlayerData failed: ").size());
    EXPECT_TRUE(std::filesystem::exists(File("PlayerData") / "blocker"));
}

// Every corpus file, as a save file of either record, loads as a record or as nothing with a log line.
TEST_F(SavingSystemTest, WhileAnotherCopyHoldsTheDataNothingIsWritten) {
    // Saved before the other copy starts, so there is a known file whose bytes must stay the same
    // while that copy runs.
    SavingSystem<PlayerData>::SaveJsonGameData(PlayerData{7, -10, 100, 0, 0, {}, {}});
    const std::string before = TestSupport::ReadFile(File("PlayerData"));
    WriteFile("LocalSettingsData", "{damaged");
    {
        // The inner block sets how long the other copy lives: it ends at the closing brace, after
        // which the lock can be taken here.
        TestSupport::OtherCopy running(game.DataDirectory());
        ASSERT_EQ(running.State(), Platform::DataDirectoryLock::State::Held);
        ASSERT_EQ(Platform::DataDirectoryLock::Acquire(game.DataDirectory()),
                  Platform::DataDirectoryLock::State::HeldElsewhere);
        game.LogLines().Clear();
        SavingSystem<PlayerData>::SaveJsonGameData(PlayerData{3, 12, 100, 0, 0, {}, {}});
        EXPECT_EQ(TestSupport::ReadFile(File("PlayerData")), before);
        // Skipping the write is logged as Info, not as an error: this copy never held the lock.
        EXPECT_TRUE(game.LogLines().Contains(
            LogLevel::Info, "PlayerData not written: another copy of the game is running with this data"));
        // Loading still works; the damaged file is not copied aside by this copy.
        EXPECT_EQ(SavingSystem<PlayerData>::LoadJsonGameData()->Level, 7);
        EXPECT_FALSE(SavingSystem<LocalSettingsData>::LoadJsonGameData());
        EXPECT_FALSE(std::filesystem::exists(File("LocalSettingsData.damaged")));
    }
    // The other copy has ended: this one takes the directory over and saves again.
    ASSERT_EQ(Platform::DataDirectoryLock::Acquire(game.DataDirectory()),
              Platform::DataDirectoryLock::State::Held);
    SavingSystem<PlayerData>::SaveJsonGameData(PlayerData{8, -10, 100, 0, 0, {}, {}});
    EXPECT_EQ(SavingSystem<PlayerData>::LoadJsonGameData()->Level, 8);
    // The lock was taken through a static call and belongs to no object in this test, so it is
    // given back by hand.
    Platform::DataDirectoryLock::Release();
}

TEST_F(SavingSystemTest, ACopyThatLostItsLockFileToAnotherSaysEverySaveFailed) {
    ASSERT_EQ(Platform::DataDirectoryLock::Acquire(game.DataDirectory()),
              Platform::DataDirectoryLock::State::Held);
    SavingSystem<PlayerData>::SaveJsonGameData(PlayerData{7, -10, 100, 0, 0, {}, {}});
    // With the lock file gone, another copy can create a new one and lock that. Both then count as
    // holders, and the save below has to notice that the file is no longer its own.
    std::filesystem::remove(File(Platform::DataDirectoryLock::FileName));
    TestSupport::OtherCopy running(game.DataDirectory());
    ASSERT_EQ(running.State(), Platform::DataDirectoryLock::State::Held);
    int failures = 0;
    // Declared after the counter it captures by reference, so it is destroyed first. No task
    // runner is set here, so the event arrives within the save call and the count can be checked
    // right after it.
    ScopedSubscription failed(SaveFile::SaveFailed, [&failures](const std::string&) { ++failures; });
    game.LogLines().Clear();
    SavingSystem<PlayerData>::SaveJsonGameData(PlayerData{8, -10, 100, 0, 0, {}, {}});
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(game.LogLines().Contains(
        LogLevel::Error, "Saving PlayerData failed: another copy of the game took over the data directory"));
    // The refused save left the earlier file alone, so level 7 is read and not 8.
    EXPECT_EQ(SavingSystem<PlayerData>::LoadJsonGameData()->Level, 7);
    Platform::DataDirectoryLock::Release();
}

TEST_F(SavingSystemTest, JsonCorpusLoadsOrIsRefused) {
    const auto files = TestSupport::JsonCorpus();
    TUMBLETAP_JSON_CORPUS_OR_SKIP(files);
    for (const auto& file : files) {
        const std::string text = TestSupport::ReadFile(file);
        const std::string name = file.filename().string();
        // Files that must be rejected cannot hold a record; for the others the parser says.
        bool isObject = false;
        if (name.rfind("n_", 0) != 0) {
            const auto json = Platform::Json::Parse(text);
            // Parsing is not enough: a valid array or bare number gives false here, and the load
            // must then return nothing.
            isObject = json && json->is_object();
        }

        // Cleared before each load, so the warning checked below comes from this file and record
        // and not from an earlier one.
        game.LogLines().Clear();
        WriteFile("PlayerData", text);
        const auto player = SavingSystem<PlayerData>::LoadJsonGameData();
        // Any object counts as a record, even one with no known key, since absent fields keep
        // their starting values.
        EXPECT_EQ(player.has_value(), isObject) << file;
        if (!player) {
            EXPECT_TRUE(game.Logged(LogLevel::Warning)) << file;
        }

        game.LogLines().Clear();
        WriteFile("LocalSettingsData", text);
        const auto settings = SavingSystem<LocalSettingsData>::LoadJsonGameData();
        EXPECT_EQ(settings.has_value(), isObject) << file;
        if (!settings) {
            EXPECT_TRUE(game.Logged(LogLevel::Warning)) << file;
        }
    }
}

}  // namespace

namespace {

// Saves written on a task runner's worker, as the desktop game writes them.
class SavesOnAWorker : public ::testing::Test {
protected:
    SavesOnAWorker() {
        // All members, including the runner and the main thread's id, are initialized before this
        // body runs, so the handlers can rely on them.
        SaveFile::WriteOn(&runner);
        // The flag can only go from false to true, so a single write on the main thread among many
        // is enough to be seen at the end.
        Platform::FileStore::FileWritten.Subscribe(
            this, [this](const std::filesystem::path&) { writtenOnMain = writtenOnMain || IsMain(); });
        // Successes and failures go into one list, which keeps their order relative to each other.
        // The list has no lock; it relies on both events arriving on the main thread, which each
        // handler checks.
        SaveFile::Saved.Subscribe(this, [this](const std::filesystem::path& file) {
            EXPECT_TRUE(IsMain());
            reported.push_back(file.filename().string());
        });
        SaveFile::SaveFailed.Subscribe(this, [this](const std::string& name) {
            EXPECT_TRUE(IsMain());
            reported.push_back("failed " + name);
        });
    }
    ~SavesOnAWorker() override {
        // The destructor body runs before the members are destroyed, so saving lets go of the
        // runner while it still exists. The handlers capture this and must be removed before the
        // fixture ends.
        SaveFile::WriteOn(nullptr);
        Platform::FileStore::FileWritten.Unsubscribe(this);
        SaveFile::Saved.Unsubscribe(this);
        SaveFile::SaveFailed.Unsubscribe(this);
    }
    bool IsMain() const { return std::this_thread::get_id() == main; }

    // Declared before the runner and so destroyed after it: the data directory outlasts the thread
    // that writes into it.
    TestSupport::IsolatedGame game;
    Platform::TaskRunner runner{Platform::TaskRunner::Mode::Threaded};
    std::thread::id main = std::this_thread::get_id();
    bool writtenOnMain = false;
    std::vector<std::string> reported;
};

TEST_F(SavesOnAWorker, EachIsWrittenAwayFromTheFrameInOrderAndReportedOnTheMainThread) {
    for (int level = 1; level <= 20; ++level) {
        SavingSystem<PlayerData>::SaveJsonGameData(PlayerData{level, -10, 100, 0, 0, {}, {}});
        // The flag alternates, so the last save (level 20) stores true and the one before it
        // (level 19) false. A late older write would therefore show.
        SavingSystem<LocalSettingsData>::SaveJsonGameData(LocalSettingsData{level % 2 == 0, false});
    }
    EXPECT_TRUE(reported.empty());  // reported when the runner delivers, never from the worker
    // Waits for the queued writes and delivers their reports on this thread. Twenty rounds of two
    // saves give the 40 entries expected next.
    SaveFile::FinishPending();
    ASSERT_EQ(reported.size(), 40u);
    EXPECT_EQ(reported.front(), "PlayerData");
    EXPECT_EQ(reported.back(), "LocalSettingsData");
    EXPECT_FALSE(writtenOnMain);
    // The last save of each file is the one on disk: none was overtaken by an earlier one.
    EXPECT_EQ(SavingSystem<PlayerData>::LoadJsonGameData()->Level, 20);
    EXPECT_TRUE(SavingSystem<LocalSettingsData>::LoadJsonGameData()->MusicMute);

    // A failed write is reported as before, on the main thread.
    reported.clear();
    // Built under another name because a plain file still sits at PlayerData. That file is removed
    // first, then the directory is renamed into its place.
    std::filesystem::create_directories(game.DataDirectory() / "PlayerData.blocked" / "x");
    std::filesystem::remove(game.DataDirectory() / "PlayerData");
    std::filesystem::rename(game.DataDirectory() / "PlayerData.blocked", game.DataDirectory() / "PlayerData");
    game.LogLines().Clear();
    SavingSystem<PlayerData>::SaveJsonGameData(PlayerData{21, -10, 100, 0, 0, {}, {}});
    SaveFile::FinishPending();
    // Comparing the whole list also proves that the failed write was reported once and never as
    // saved.
    EXPECT_EQ(reported, std::vector<std::string>{"failed PlayerData"});
    EXPECT_TRUE(StartsALine(game.LogLines(), LogLevel::Error, "Saving PlayerData failed: "));
}

}  // namespace
