#include "platform/services/DataDirectoryLock.h"

#include <gtest/gtest.h>

#include "platform/services/Log.h"
#include "support/LevelTestSupport.h"
#include "support/OtherCopy.h"

namespace {

using Platform::DataDirectoryLock;
using State = Platform::DataDirectoryLock::State;

class DataDirectoryLockTest : public ::testing::Test {
protected:
    void TearDown() override { DataDirectoryLock::Release(); }

    TestSupport::TempDirectory first;
    TestSupport::TempDirectory second;
};

TEST_F(DataDirectoryLockTest, OneCopyHoldsTheDirectoryUntilItEnds) {
    const auto data = first.Path() / "new" / "data";  // created by the lock
    EXPECT_EQ(DataDirectoryLock::Current(), State::NotTaken);
    EXPECT_TRUE(DataDirectoryLock::MayWrite());
    {
        TestSupport::OtherCopy running(data);
        ASSERT_EQ(running.State(), State::Held);
        EXPECT_EQ(DataDirectoryLock::Acquire(data), State::HeldElsewhere);
        EXPECT_FALSE(DataDirectoryLock::MayWrite());
        // Another directory is free.
        EXPECT_EQ(DataDirectoryLock::Acquire(second.Path()), State::Held);
        EXPECT_TRUE(DataDirectoryLock::MayWrite());
        running.End();  // killed: the system drops its lock
        EXPECT_EQ(DataDirectoryLock::Acquire(data), State::Held);
    }
    EXPECT_TRUE(std::filesystem::exists(data / DataDirectoryLock::FileName));
    // Asking again for the directory held keeps the lock; a later copy is kept out.
    EXPECT_EQ(DataDirectoryLock::Acquire(data), State::Held);
    TestSupport::OtherCopy later(data);
    EXPECT_EQ(later.State(), State::HeldElsewhere);
    // Released, the directory is free again.
    later.End();
    DataDirectoryLock::Release();
    EXPECT_EQ(DataDirectoryLock::Current(), State::NotTaken);
    TestSupport::OtherCopy after(data);
    EXPECT_EQ(after.State(), State::Held);
}

TEST_F(DataDirectoryLockTest, ADirectoryThatCannotHoldALockFileStillAllowsWrites) {
    const auto file = first.Path() / "a-file";
    ASSERT_TRUE(Platform::FileStore::WriteAtomic(file, "not a directory"));
    EXPECT_EQ(DataDirectoryLock::Acquire(file), State::Unavailable);
    EXPECT_TRUE(DataDirectoryLock::MayWrite());
}

TEST_F(DataDirectoryLockTest, ARemovedLockFileIsTakenAgainOrTheDirectoryIsLostToTheCopyThatTookIt) {
    const auto lockFile = first.Path() / DataDirectoryLock::FileName;
    ScopedLogCapture log;
    ASSERT_EQ(DataDirectoryLock::Acquire(first.Path()), State::Held);

    // Removed while nobody else runs: this copy locks the new file, so a copy started now stays out.
    std::filesystem::remove(lockFile);
    EXPECT_TRUE(DataDirectoryLock::MayWrite());
    EXPECT_EQ(DataDirectoryLock::Current(), State::Held);
    EXPECT_TRUE(log.Sink().Contains(Platform::LogLevel::Warning,
                                    "The lock file " + lockFile.string() +
                                        " was removed while the game ran; this copy has locked it again"));
    {
        TestSupport::OtherCopy later(first.Path());
        EXPECT_EQ(later.State(), State::HeldElsewhere);
    }

    // Removed, and a copy started since holds the new file: this one writes nothing more.
    std::filesystem::remove(lockFile);
    TestSupport::OtherCopy later(first.Path());
    ASSERT_EQ(later.State(), State::Held);
    EXPECT_FALSE(DataDirectoryLock::MayWrite());
    EXPECT_EQ(DataDirectoryLock::Current(), State::Lost);
    EXPECT_TRUE(log.Sink().Contains(
        Platform::LogLevel::Error, "Another copy of the game took over the data in " + first.Path().string() +
                                       " after the lock file was removed; this copy saves nothing more"));
    // Even once the other copy has ended: its saves may be newer than this copy's progress.
    later.End();
    EXPECT_FALSE(DataDirectoryLock::MayWrite());
}

}  // namespace
