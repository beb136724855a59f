#include "platform/services/DataDirectoryLock.h"

#include <gtest/gtest.h>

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

}  // namespace
