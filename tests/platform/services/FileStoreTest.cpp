#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/services/FileStore.h"

using Platform::FileStore;

namespace {

class FileStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("tumbletap-filestore-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        FileStore::FileWritten.Subscribe(
            this, [this](const std::filesystem::path& file) { written.push_back(file.filename().string()); });
    }
    void TearDown() override {
        FileStore::FileWritten.Unsubscribe(this);
        std::filesystem::remove_all(dir);
    }
    std::string Read(const std::string& name) const {
        return FileStore::ReadAll(dir / name).value_or("<missing>");
    }

    std::filesystem::path dir;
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
    written.clear();
    std::string error;
    EXPECT_FALSE(FileStore::WriteAtomic(dir / "blocker" / "PlayerData", "{}", &error));
    EXPECT_FALSE(error.empty());
    error.clear();
    EXPECT_FALSE(FileStore::AppendLine(dir / "blocker" / "analytics.jsonl", "x", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(written.empty());
}

TEST_F(FileStoreTest, AnAppendAfterALineCutShortStartsOnANewLine) {
    ASSERT_TRUE(FileStore::WriteAtomic(dir / "analytics.jsonl", "{\"event\":\"a\"}\n{\"event\":\"b"));
    ASSERT_TRUE(FileStore::AppendLine(dir / "analytics.jsonl", "{\"event\":\"c\"}"));
    EXPECT_EQ(Read("analytics.jsonl"), "{\"event\":\"a\"}\n{\"event\":\"b\n{\"event\":\"c\"}\n");
}

TEST_F(FileStoreTest, CanAppendWritesNothing) {
    EXPECT_TRUE(FileStore::CanAppend(dir / "new" / "analytics.jsonl"));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "new"));
    EXPECT_FALSE(std::filesystem::exists(dir / "new" / "analytics.jsonl"));
    ASSERT_TRUE(FileStore::AppendLine(dir / "new" / "analytics.jsonl", "kept"));
    EXPECT_TRUE(FileStore::CanAppend(dir / "new" / "analytics.jsonl"));
    EXPECT_EQ(Read("new/analytics.jsonl"), "kept\n");
    ASSERT_TRUE(FileStore::WriteAtomic(dir / "blocker", "x"));
    EXPECT_FALSE(FileStore::CanAppend(dir / "blocker" / "analytics.jsonl"));
    EXPECT_TRUE(written.size() == 2u);  // the two writes, not the probes
}

}  // namespace
