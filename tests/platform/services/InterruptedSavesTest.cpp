/*
 * Checks how temporary files left by interrupted saves are recognised by name and cleared out of a
 * data directory. The first test settles the name pattern alone; the second fills a directory with
 * matching and similar entries and checks what RemoveStale deletes, counts and logs.
 */
#include "platform/services/InterruptedSaves.h"

#include <gtest/gtest.h>

#include "support/LevelTestSupport.h"

namespace {

using Platform::InterruptedSaves;

TEST(InterruptedSavesTest, OnlyTheNamesOfOurTemporaryFilesMatch) {
    struct Case {
        const char* name;
        bool temporary;
    };
    // A match needs a leading dot, a file name that isn't empty, ".tmp-" and then exactly six
    // letters or digits. The name may contain dots itself, and "XXXXXX" passes because X is a
    // letter like the others.
    const Case cases[] = {
        {".PlayerData.tmp-a1B2c3", true},
        {".LocalSettingsData.tmp-XXXXXX", true},
        {".analytics.sent.tmp-000000", true},
        {".PlayerData.damaged.tmp-zzzzzz", true},
        {"PlayerData", false},
        {"PlayerData.tmp-a1B2c3", false},    // not hidden
        {"..tmp-a1B2c3", false},             // no file name
        {".PlayerData.tmp-a1B2c", false},    // five characters
        {".PlayerData.tmp-a1B2c3d", false},  // seven
        {".PlayerData.tmp-a1B2-3", false},   // not mkstemp's letters
        {".PlayerData.temp-a1B2c3", false},
        {".tumbletap.lock", false},
        {"", false},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(InterruptedSaves::IsTemporaryName(test.name), test.temporary) << test.name;
    }
}

TEST(InterruptedSavesTest, StaleTemporaryFilesAreRemovedAndNothingElse) {
    TestSupport::TempDirectory data;
    ScopedLogCapture log;
    const auto& dir = data.Path();
    for (const char* name : {".PlayerData.tmp-Ab12Cd", ".LocalSettingsData.tmp-000000", "PlayerData",
                             "notes.tmp-Ab12Cd", ".tumbletap.lock"}) {
        ASSERT_TRUE(Platform::FileStore::WriteAtomic(dir / name, "{}"));
    }
    // A directory whose name matches, and below a matching file one level down: both must survive,
    // since only files directly in the given directory are removed.
    std::filesystem::create_directories(dir / ".Folder.tmp-Ab12Cd");
    std::filesystem::create_directories(dir / "below");
    ASSERT_TRUE(Platform::FileStore::WriteAtomic(dir / "below" / ".PlayerData.tmp-Ab12Cd", "{}"));

    // Of the five files written at the top, only the first two fit the pattern.
    EXPECT_EQ(InterruptedSaves::RemoveStale(dir), 2u);
    EXPECT_FALSE(std::filesystem::exists(dir / ".PlayerData.tmp-Ab12Cd"));
    EXPECT_FALSE(std::filesystem::exists(dir / ".LocalSettingsData.tmp-000000"));
    for (const char* kept : {"PlayerData", "notes.tmp-Ab12Cd", ".tumbletap.lock", ".Folder.tmp-Ab12Cd",
                             "below/.PlayerData.tmp-Ab12Cd"}) {
        EXPECT_TRUE(std::filesystem::exists(dir / kept)) << kept;
    }
    EXPECT_TRUE(log.Sink().Contains(
        Platform::LogLevel::Info, "Removed 2 temporary files left by interrupted saves in " + dir.string()));

    // Nothing to remove, or no directory at all: no line.
    log.Sink().Clear();
    // The first pass left nothing that matches, and a missing directory counts as zero rather than
    // as an error.
    EXPECT_EQ(InterruptedSaves::RemoveStale(dir), 0u);
    EXPECT_EQ(InterruptedSaves::RemoveStale(dir / "missing"), 0u);
    EXPECT_TRUE(log.Sink().Lines().empty());
}

}  // namespace
