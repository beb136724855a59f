/*
 * Exercises FileStore on real files: atomic writes, appends, limited reads, probes, moving aside
 * and permissions. Each test works in a directory of its own, which the fixture names and clears
 * but does not create, so the first write has to make it. The fixture also records the name of
 * each file announced through FileWritten, which lets a test compare what is on disk with what was
 * announced. Calls that could block on a named pipe run on a second thread through a helper that
 * frees them after a time limit.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <string>
#include <vector>

#include "platform/services/FileStore.h"

using Platform::FileStore;

namespace {

class FileStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep apart tests that separate processes run at the
        // same time.
        dir = std::filesystem::temp_directory_path() /
              ("tumbletap-filestore-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        // The handler captures this fixture and is registered under its address, the key that
        // TearDown uses to take it out again.
        FileStore::FileWritten.Subscribe(
            this, [this](const std::filesystem::path& file) { written.push_back(file.filename().string()); });
    }
    void TearDown() override {
        // FileWritten outlives the fixture: a handler left subscribed would push into a destroyed
        // vector at the next test's write.
        FileStore::FileWritten.Unsubscribe(this);
        std::filesystem::remove_all(dir);
    }
    std::string Read(const std::string& name) const {
        // A file that can't be read becomes a text no test writes, so a comparison fails with a
        // readable message instead of an empty optional being dereferenced.
        return FileStore::ReadAll(dir / name).value_or("<missing>");
    }

    std::filesystem::path dir;
    // File names without their directory, in the order announced; a file written twice appears
    // twice.
    std::vector<std::string> written;
};

TEST_F(FileStoreTest, EveryCompletedWriteIsAnnouncedAndNoFailedOne) {
    ASSERT_TRUE(FileStore::WriteAtomic(dir / "PlayerData", "{}"));
    ASSERT_TRUE(FileStore::AppendLine(dir / "analytics.jsonl", "one"));
    ASSERT_TRUE(FileStore::AppendLine(dir / "analytics.jsonl", "two"));
    EXPECT_EQ(written, (std::vector<std::string>{"PlayerData", "analytics.jsonl", "analytics.jsonl"}));
    EXPECT_EQ(Read("analytics.jsonl"), "one\ntwo\n");

    // A file where a directory should be: both writes fail, with a reason, and nothing is announced.
    ASSERT_TRUE(FileStore::WriteAtomic(dir / "blocker", "x"));
    // Writing the blocker was itself announced, so the list is emptied to leave only what the two
    // failing calls might add.
    written.clear();
    std::string error;
    EXPECT_FALSE(FileStore::WriteAtomic(dir / "blocker" / "PlayerData", "{}", &error));
    EXPECT_FALSE(error.empty());
    // Without this the check after the append could pass on the message left by the failed write.
    error.clear();
    EXPECT_FALSE(FileStore::AppendLine(dir / "blocker" / "analytics.jsonl", "x", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(written.empty());
}

TEST_F(FileStoreTest, AnAppendAfterALineCutShortStartsOnANewLine) {
    // The second record stops inside its text and has no newline, as after a write that was
    // interrupted.
    ASSERT_TRUE(FileStore::WriteAtomic(dir / "analytics.jsonl", "{\"event\":\"a\"}\n{\"event\":\"b"));
    ASSERT_TRUE(FileStore::AppendLine(dir / "analytics.jsonl", "{\"event\":\"c\"}"));
    // The append adds the missing newline first. The broken record stays alone on its line and the
    // new one can be parsed; joined together, both would be lost.
    EXPECT_EQ(Read("analytics.jsonl"), "{\"event\":\"a\"}\n{\"event\":\"b\n{\"event\":\"c\"}\n");
}

TEST_F(FileStoreTest, CanAppendWritesNothing) {
    // The probe makes the parent directory but leaves no empty file behind.
    EXPECT_TRUE(FileStore::CanAppend(dir / "new" / "analytics.jsonl"));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "new"));
    EXPECT_FALSE(std::filesystem::exists(dir / "new" / "analytics.jsonl"));
    ASSERT_TRUE(FileStore::AppendLine(dir / "new" / "analytics.jsonl", "kept"));
    // Asked again about a file that now exists: its one line must still be there, unchanged,
    // afterwards.
    EXPECT_TRUE(FileStore::CanAppend(dir / "new" / "analytics.jsonl"));
    EXPECT_EQ(Read("new/analytics.jsonl"), "kept\n");
    ASSERT_TRUE(FileStore::WriteAtomic(dir / "blocker", "x"));
    EXPECT_FALSE(FileStore::CanAppend(dir / "blocker" / "analytics.jsonl"));
    EXPECT_TRUE(written.size() == 2u);  // the two writes, not the probes
}

// Runs `call` on another thread; when it has not returned after a few seconds it is stuck in open()
// or read() on the named pipe, which is then opened from the other side to let it go.
template <typename Call>
bool ReturnsWithoutHanging(const std::filesystem::path& fifo, Call call) {
    // The future of std::async waits for its thread when destroyed, so returning early would hang
    // as well; a stuck call has to be released first.
    auto result = std::async(std::launch::async, call);
    if (result.wait_for(std::chrono::seconds(5)) == std::future_status::ready) {
        return true;
    }
    // On Linux, opening a pipe with O_RDWR doesn't wait for another side. It comes first because
    // O_WRONLY with O_NONBLOCK fails while nobody has the pipe open for reading. Closing both ends
    // then gives a blocked reader its end of file.
    const int reader = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK);
    const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    ::close(writer);
    ::close(reader);
    // The call uses the caller's variables by reference, so it must have finished before they go
    // out of scope.
    result.wait();
    return false;
}

TEST_F(FileStoreTest, ANamedPipeOrDirectoryWhereAFileShouldBeIsAnErrorNotAHang) {
    // mkfifo doesn't create missing parents, and the fixture leaves the directory absent.
    std::filesystem::create_directories(dir);
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    std::filesystem::create_directories(dir / "folder");
    for (const char* name : {"pipe", "folder"}) {
        const auto file = dir / name;
        std::string error;
        // Starts as None, so NotAFile below can only have been set by the read.
        FileStore::ReadFailure failure = FileStore::ReadFailure::None;
        EXPECT_TRUE(ReturnsWithoutHanging(file, [&] {
            EXPECT_FALSE(FileStore::ReadAll(file, &error, FileStore::NoLimit, &failure)) << name;
        })) << name;
        EXPECT_EQ(failure, FileStore::ReadFailure::NotAFile) << name;
        EXPECT_NE(error.find("not a file"), std::string::npos) << error;
        EXPECT_TRUE(ReturnsWithoutHanging(file, [&] { EXPECT_FALSE(FileStore::CanAppend(file)) << name; }));
        EXPECT_TRUE(
            ReturnsWithoutHanging(file, [&] { EXPECT_FALSE(FileStore::AppendLine(file, "x")) << name; }));
    }
    EXPECT_EQ(FileStore::DescribeEntry(dir / "pipe"), "a named pipe");
    EXPECT_EQ(FileStore::Lookup(dir / "folder"), FileStore::Entry::Directory);
    EXPECT_EQ(FileStore::Lookup(dir / "none"), FileStore::Entry::Missing);
    EXPECT_TRUE(written.empty());
}

TEST_F(FileStoreTest, AReadStopsAtItsLimit) {
    // One file of 2000 bytes tests both sides of the limit: 1999 refuses it and 2000, its exact
    // size, lets it through.
    ASSERT_TRUE(FileStore::WriteAtomic(dir / "PlayerData", std::string(2000, ' ')));
    FileStore::ReadFailure failure = FileStore::ReadFailure::None;
    std::string error;
    EXPECT_FALSE(FileStore::ReadAll(dir / "PlayerData", &error, 1999, &failure));
    EXPECT_EQ(failure, FileStore::ReadFailure::TooLarge);
    EXPECT_EQ(error, (dir / "PlayerData").string() + " is too large (2000 bytes; at most 1999)");
    EXPECT_EQ(FileStore::ReadAll(dir / "PlayerData", &error, 2000)->size(), 2000u);
    // The variable still holds TooLarge from the first read, so Missing shows that each failure
    // sets its own reason.
    EXPECT_FALSE(FileStore::ReadAll(dir / "none", &error, 2000, &failure));
    EXPECT_EQ(failure, FileStore::ReadFailure::Missing);
}

TEST_F(FileStoreTest, MovingAsideNeverReplacesWhatIsThere) {
    ASSERT_TRUE(FileStore::WriteAtomic(dir / "PlayerData", "first"));
    ASSERT_TRUE(FileStore::WriteAtomic(dir / "PlayerData.damaged", "older"));
    // The plain suffix is taken by the older file, so a number is added, starting at 2.
    EXPECT_EQ(FileStore::MoveAside(dir / "PlayerData", ".damaged"), dir / "PlayerData.damaged-2");
    // A directory now stands under the same name. It is moved whole, with its contents, and gets 3
    // because the plain suffix and 2 are both in use.
    std::filesystem::create_directories(dir / "PlayerData" / "inside");
    EXPECT_EQ(FileStore::MoveAside(dir / "PlayerData", ".damaged"), dir / "PlayerData.damaged-3");
    EXPECT_EQ(Read("PlayerData.damaged"), "older");
    EXPECT_EQ(Read("PlayerData.damaged-2"), "first");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "PlayerData.damaged-3" / "inside"));
    EXPECT_FALSE(std::filesystem::exists(dir / "PlayerData"));
}

TEST_F(FileStoreTest, AppendedFilesAreTheOwnersAlone) {
    ASSERT_TRUE(FileStore::AppendLine(dir / "analytics.jsonl", "one"));
    // The mask keeps just the nine read, write and execute bits, so this expects exactly 0600.
    EXPECT_EQ(std::filesystem::status(dir / "analytics.jsonl").permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    // One an older version left readable to everyone is narrowed at the next append.
    std::filesystem::permissions(dir / "analytics.jsonl",
                                 std::filesystem::perms::group_read | std::filesystem::perms::others_read,
                                 std::filesystem::perm_options::add);
    // The file is 0644 at this point; the append has to bring it back to 0600, not only set the
    // mode when it creates a file.
    ASSERT_TRUE(FileStore::AppendLine(dir / "analytics.jsonl", "two"));
    EXPECT_EQ(std::filesystem::status(dir / "analytics.jsonl").permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

}  // namespace
