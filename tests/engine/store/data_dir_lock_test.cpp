// The data folder's lock: one holder at a time, let go when its holder goes, and a folder that
// cannot hold one says why.

#include "engine/store/data_dir_lock.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "child_process.h"
#include "temp_dir.h"

namespace zorvik {
namespace {

using State = DataDirLock::State;
using testing::ChildOutput;
using testing::ChildReport;
using testing::RunInChild;
using testing::TempDir;

TEST(DataDirLockTest, OneHolderAtATimeWhoNamesItself) {
    TempDir dir;
    const std::string folder = (dir.Path() / "data").string();  // made when missing
    auto first = DataDirLock::Acquire(folder);
    ASSERT_EQ(first->GetState(), State::Held);

    // Both attempts come from the same process, so the lock has to keep out a second holder even
    // there.
    auto second = DataDirLock::Acquire(folder);
    EXPECT_EQ(second->GetState(), State::HeldElsewhere);
    EXPECT_EQ(second->Detail(), "process " + std::to_string(::getpid()));

    // Destroying the holder releases the lock. The temporary on the next line takes it and lets go
    // again at the end of its statement.
    first.reset();
    EXPECT_EQ(DataDirLock::Acquire(folder)->GetState(), State::Held);
}

TEST(DataDirLockTest, AReadOnlyFolderSaysWhyItCannotBeLocked) {
    TempDir dir;
    // Mode 0555 still allows reading and entering the folder but not creating the lock file in it.
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0555), 0);
    const std::string folder = dir.Path().string();
    ChildReport report = RunInChild([&](ChildOutput& out) {
        // Rights must go before the lock is tried, since root would ignore the mode.
        if (!testing::GiveUpRoot()) return out.Set("error", std::strerror(errno));
        auto lock = DataDirLock::Acquire(folder);
        out.Set("state", int(lock->GetState()));
        out.Set("detail", lock->Detail());
    });
    ::chmod(dir.Path().c_str(), 0755);
    // A name the child never set reads as "", so this passes when no error was reported.
    ASSERT_EQ(report["error"], "");
    EXPECT_EQ(report["state"], std::to_string(int(State::NotPossible)));
    EXPECT_EQ(report["detail"], folder + "/zorvik.lock: " + std::strerror(EACCES));
}

}  // namespace
}  // namespace zorvik
