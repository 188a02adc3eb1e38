// The store against faults that pass: a full disk, a read-only file or folder, no permission, a
// lock held by another program, a newer game's file. Each leaves the file exactly as it was, the
// run goes on with its values in memory, and once the fault is gone every value is there.

#include <sys/mount.h>
#include <sys/stat.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include "child_process.h"
#include "engine/core/log.h"
#include "engine/store/player_prefs.h"
#include "engine/store/sqlite_connection.h"
#include "engine/store/store.h"
#include "some_values.h"
#include "temp_dir.h"

namespace zorvik {
namespace {

namespace fs = std::filesystem;
using testing::ChildOutput;
using testing::ChildReport;
using testing::ExpectSomeValues;
using testing::LimitFileSize;
using testing::RunInChild;
using testing::TempDir;
using testing::WriteSomeValues;

bool Chmod(const fs::path& path, mode_t mode) {
    return ::chmod(path.c_str(), mode) == 0;
}

class StoreFaultTest : public ::testing::Test {
protected:
    void TearDown() override {
        Store::Close();
        AllowEverything();
    }
    std::string Dir() const { return _dir.Path().string(); }
    std::string PrefsFile() const { return _dir.File(Store::kFileName); }

    // A store with values, closed as the game closes it.
    void MakeStore() {
        Store::Open(Dir());
        WriteSomeValues();
        Store::Close();
        _before = TempDir::Read(PrefsFile());
        ASSERT_FALSE(_before.empty());
    }
    // A run of the ordinary user that saves the values and is killed: its log and the log's
    // index stay beside the file.
    void KillAfterSaving() {
        ASSERT_TRUE(Chmod(_dir.Path(), 0777));
        const std::string dir = Dir();
        ChildReport killed = RunInChild([&](ChildOutput& out) {
            if (!testing::GiveUpRoot()) return out.Set("error", std::strerror(errno));
            Store::Open(dir);
            WriteSomeValues();
            Store::CommitFrame();
            ::_exit(0);
        });
        ASSERT_EQ(killed["error"], "");
        _before = TempDir::Read(PrefsFile());
    }
    void AllowEverything() {
        std::error_code ec;
        fs::permissions(_dir.Path(), fs::perms::all, ec);
        for (const auto& entry : fs::directory_iterator(_dir.Path(), ec))
            fs::permissions(entry.path(), fs::perms::owner_read | fs::perms::owner_write, ec);
    }
    bool AnythingMovedAside() const {
        for (const auto& entry : fs::directory_iterator(_dir.Path()))
            if (entry.path().filename().string().find(".corrupt-") != std::string::npos)
                return true;
        return false;
    }
    // The file as it was made, and every value in it, once the fault is gone; and the game saves
    // again. Only what the fault changed is put back, as a player would (the folder and the save
    // file, not whatever else the faulty run left beside them), and the game runs as an ordinary
    // user, whom permission bits bind.
    void ExpectTheStoreAsItWas() {
        EXPECT_FALSE(AnythingMovedAside());
        EXPECT_TRUE(TempDir::Read(PrefsFile()) == _before);
        ASSERT_TRUE(Chmod(_dir.Path(), 0777) && Chmod(PrefsFile(), 0666));
        const std::string dir = Dir();
        ChildReport report = RunInChild([&](ChildOutput& out) {
            if (!testing::GiveUpRoot()) return out.Set("error", std::strerror(errno));
            Store::Open(dir);
            out.Set("movedAside", Store::Database().MovedAside().has_value());
            out.Set("problem", int(Store::Database().Problem()));
            out.Set("level", PlayerPrefs::GetInt("Level", -1));
            out.Set("name", PlayerPrefs::GetString("PlayerName", "none"));
            PlayerPrefs::SetInt("Level", 14);
            Store::CommitFrame();
            out.Set("problemAfterSaving", int(Store::Database().Problem()));
            Store::Close();
            Store::Open(dir);
            out.Set("levelSaved", PlayerPrefs::GetInt("Level", -1));
            Store::Close();
        });
        ASSERT_EQ(report["error"], "");
        ASSERT_EQ(report["exit"], "0");
        EXPECT_EQ(report["movedAside"], "0");
        EXPECT_EQ(report["problem"], std::to_string(int(StoreProblem::None)));
        EXPECT_EQ(report["level"], "12");
        EXPECT_EQ(report["name"], "Ada");
        EXPECT_EQ(report["problemAfterSaving"], std::to_string(int(StoreProblem::None)));
        EXPECT_EQ(report["levelSaved"], "14");
        Store::Open(Dir());
        ExpectSomeValues(14);
        Store::Close();
    }

    TempDir _dir;
    std::string _before;
};

// What a run saw of a store it could not write: run in the child that has the fault.
void OpenAndReport(const std::string& dir, ChildOutput& out) {
    LogCapture log;
    Store::Open(dir);
    out.Set("problem", int(Store::Database().Problem()));
    out.Set("inMemory", Store::Database().IsInMemory());
    out.Set("movedAside", Store::Database().MovedAside().has_value());
    out.Set("level", PlayerPrefs::GetInt("Level", -1));
    out.Set("name", PlayerPrefs::GetString("PlayerName", "none"));
    out.Set("told", log.Count("left as it is"));
    for (const LogCapture::Line& line : log.Lines())
        if (line.text.find("left as it is") != std::string::npos) out.Set("said", line.text);
    // The run goes on: what it sets now is there for it to read.
    PlayerPrefs::SetInt("Level", 13);
    Store::CommitFrame();
    out.Set("levelAfterSet", PlayerPrefs::GetInt("Level", -1));
    Store::Close();
}

struct OpenFault {
    const char* name;
    // Sets the fault up inside the child, before the store opens; false when it cannot.
    std::function<bool(const fs::path& dir, const fs::path& file)> make;
    StoreProblem problem;
    // Whether the run still reads the file's values.
    bool readable;
    // What the log says of the file.
    const char* said;
};

const OpenFault kOpenFaults[] = {
    // No file may grow by a byte, as on a full disk: the write-ahead log's index cannot be made.
    {"disk full",
     [](const fs::path& dir, const fs::path& file) {
         return Chmod(dir, 0777) && Chmod(file, 0666) && LimitFileSize(1) && testing::GiveUpRoot();
     },
     StoreProblem::DiskFull, true, "cannot be written"},
    {"read-only file",
     [](const fs::path& dir, const fs::path& file) {
         return Chmod(dir, 0777) && Chmod(file, 0444) && testing::GiveUpRoot();
     },
     StoreProblem::ReadOnly, true, "cannot be written"},
    {"read-only folder",
     [](const fs::path& dir, const fs::path& file) {
         return Chmod(file, 0666) && Chmod(dir, 0555) && testing::GiveUpRoot();
     },
     StoreProblem::ReadOnly, true, "cannot be written"},
    {"no permission",
     [](const fs::path& dir, const fs::path& file) {
         return Chmod(dir, 0777) && Chmod(file, 0000) && testing::GiveUpRoot();
     },
     StoreProblem::NoPermission, false, "cannot be opened"},
};

TEST_F(StoreFaultTest, AStoreThatCannotBeWrittenAtStartIsLeftAsItIs) {
    for (const OpenFault& fault : kOpenFaults) {
        SCOPED_TRACE(fault.name);
        for (const auto& entry : fs::directory_iterator(_dir.Path())) fs::remove(entry.path());
        MakeStore();
        const std::string dir = Dir(), file = PrefsFile();
        ChildReport report = RunInChild([&](ChildOutput& out) {
            if (!fault.make(dir, file)) return out.Set("error", std::strerror(errno));
            OpenAndReport(dir, out);
        });
        ASSERT_EQ(report["error"], "");
        ASSERT_EQ(report["exit"], "0");
        EXPECT_EQ(report["problem"], std::to_string(int(fault.problem)));
        EXPECT_EQ(report["inMemory"], "1");
        EXPECT_EQ(report["movedAside"], "0");
        EXPECT_EQ(report["told"], "1");
        EXPECT_THAT(report["said"], ::testing::HasSubstr(fault.said));
        EXPECT_EQ(report["level"], fault.readable ? "12" : "-1");
        EXPECT_EQ(report["name"], fault.readable ? "Ada" : "none");
        EXPECT_EQ(report["levelAfterSet"], "13");
        ExpectTheStoreAsItWas();
    }
}

// A read-only data folder with no save in it yet: nothing is there to be left alone, and the
// log says why nothing can be saved.
TEST_F(StoreFaultTest, AReadOnlyFolderWithNoSaveYetIsToldAsSuch) {
    ASSERT_TRUE(Chmod(_dir.Path(), 0555));
    const std::string dir = Dir();
    ChildReport report = RunInChild([&](ChildOutput& out) {
        if (!testing::GiveUpRoot()) return out.Set("error", std::strerror(errno));
        LogCapture log;
        Store::Open(dir);
        out.Set("problem", int(Store::Database().Problem()));
        out.Set("lines", log.Lines().size());
        if (!log.Lines().empty()) out.Set("said", log.Lines().front().text);
        PlayerPrefs::SetInt("Level", 2);
        Store::CommitFrame();
        out.Set("level", PlayerPrefs::GetInt("Level", -1));
        Store::Close();
    });
    ASSERT_EQ(report["error"], "");
    EXPECT_EQ(report["problem"], std::to_string(int(StoreProblem::ReadOnly)));
    EXPECT_EQ(report["lines"], "1");
    EXPECT_THAT(report["said"], ::testing::HasSubstr("prefs.sqlite3 cannot be made: the save file "
                                                     "or its folder is read-only. This run keeps "
                                                     "its values in memory and starts from none"));
    EXPECT_EQ(report["level"], "2");
    EXPECT_TRUE(fs::is_empty(_dir.Path()));
}

// A folder where the save file should be is told as one, and kept with what it holds.
TEST_F(StoreFaultTest, AFolderInPlaceOfTheSaveIsToldAndKept) {
    fs::create_directories(PrefsFile());
    TempDir::Write(PrefsFile() + "/kept", "mine");
    LogCapture log;
    Store::Open(Dir());
    EXPECT_EQ(Store::Database().Problem(), StoreProblem::NoPermission);
    EXPECT_TRUE(Store::Database().IsInMemory());
    EXPECT_TRUE(log.Contains("prefs.sqlite3 is a folder, not a file")) << log.Lines().size();
    PlayerPrefs::SetInt("Level", 2);
    Store::CommitFrame();
    EXPECT_EQ(PlayerPrefs::GetInt("Level"), 2);
    Store::Close();
    EXPECT_FALSE(AnythingMovedAside());
    EXPECT_EQ(TempDir::Read(PrefsFile() + "/kept"), "mine");
}

// Another program (here a child with its own connection) holds the file with an exclusive lock:
// the store must not take the lock for damage.
TEST_F(StoreFaultTest, AStoreLockedByAnotherProgramIsLeftAsItIs) {
    MakeStore();
    int ready[2], release[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(release), 0);
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        SqliteConnection connection;
        char byte = 0;
        const bool locked =
            connection.Open(PrefsFile()).Ok() &&
            connection.Execute("PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE;").Ok() &&
            connection.QueryValue("SELECT count(*) FROM prefs").has_value();
        byte = locked ? 1 : 0;
        (void)!::write(ready[1], &byte, 1);
        (void)!::read(release[0], &byte, 1);
        connection.Execute("COMMIT");
        connection.Close();
        ::_exit(0);
    }
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ASSERT_EQ(byte, 1) << "the child could not lock the store";

    {
        LogCapture log;
        Store::Open(Dir());
        EXPECT_EQ(Store::Database().Problem(), StoreProblem::InUse);
        EXPECT_TRUE(Store::Database().IsInMemory());
        EXPECT_FALSE(Store::Database().MovedAside());
        EXPECT_TRUE(log.Contains("left as it is"));
        EXPECT_EQ(log.Count(LogLevel::Warning), 0);  // no "moved it to"
        PlayerPrefs::SetInt("Level", 1);
        Store::CommitFrame();
        EXPECT_EQ(PlayerPrefs::GetInt("Level"), 1);
        Store::Close();
    }
    EXPECT_TRUE(TempDir::Read(PrefsFile()) == _before);

    (void)!::write(release[1], &byte, 1);
    int status = 0;
    ASSERT_EQ(::waitpid(holder, &status, 0), holder);
    ExpectTheStoreAsItWas();
}

// A killed run left its last values in the log, and then the save was made read-only: the run
// still reads every value, and leaves nothing beside the file that would stop a later run from
// saving.
TEST_F(StoreFaultTest, AReadOnlySaveIsReadWithTheLogOfAKilledRun) {
    KillAfterSaving();
    ASSERT_GT(fs::file_size(PrefsFile() + "-wal"), 0u);
    ASSERT_TRUE(Chmod(PrefsFile(), 0444));
    const std::string dir = Dir();
    ChildReport report = RunInChild([&](ChildOutput& out) {
        if (!testing::GiveUpRoot()) return out.Set("error", std::strerror(errno));
        OpenAndReport(dir, out);
    });
    ASSERT_EQ(report["error"], "");
    EXPECT_EQ(report["problem"], std::to_string(int(StoreProblem::ReadOnly)));
    EXPECT_EQ(report["level"], "12");
    EXPECT_EQ(report["name"], "Ada");
    EXPECT_EQ(report["levelAfterSet"], "13");
    ExpectTheStoreAsItWas();
}

// A log and index that an earlier run left read-only beside a save that may be written (a killed
// run of a game that made them with a read-only file's permissions) do not stop the saving.
TEST_F(StoreFaultTest, ReadOnlyLeftoversBesideAWritableSaveAreMadeWritable) {
    KillAfterSaving();
    for (const char* suffix : {"-wal", "-shm"})
        ASSERT_TRUE(Chmod(PrefsFile() + suffix, 0444)) << suffix;
    ExpectTheStoreAsItWas();
}

TEST_F(StoreFaultTest, AStoreOfANewerGameIsLeftForIt) {
    MakeStore();
    {
        SqliteConnection connection;
        ASSERT_TRUE(connection.Open(PrefsFile()).Ok());
        ASSERT_TRUE(connection.Execute("PRAGMA user_version = 2;").Ok());
    }
    const std::string newer = TempDir::Read(PrefsFile());
    LogCapture log;
    Store::Open(Dir());
    EXPECT_EQ(Store::Database().Problem(), StoreProblem::NewerVersion);
    EXPECT_FALSE(Store::Database().MovedAside());
    EXPECT_FALSE(PlayerPrefs::HasKey("Level"));
    PlayerPrefs::SetInt("Level", 1);
    Store::Close();
    EXPECT_FALSE(AnythingMovedAside());
    EXPECT_TRUE(TempDir::Read(PrefsFile()) == newer);
}

// The disk fills up while the game runs: the frame's values stay in memory, and the commit that
// follows once there is room again puts them on disk.
TEST_F(StoreFaultTest, ACommitThatFailsIsTriedAgainUntilItSucceeds) {
    MakeStore();
    const std::string dir = Dir();
    ChildReport report = RunInChild([&](ChildOutput& out) {
        LogCapture log;
        Store::Open(dir);
        PlayerPrefs::SetInt("Level", 19);
        Store::CommitFrame();
        if (!LimitFileSize(1)) return out.Set("error", std::strerror(errno));
        PlayerPrefs::SetInt("Level", 20);
        PlayerPrefs::SetString("PlayerName", "Grace");
        Store::CommitFrame();
        out.Set("problem", int(Store::Database().Problem()));
        out.Set("level", PlayerPrefs::GetInt("Level"));
        out.Set("told", log.Count("tried again"));
        LimitFileSize(RLIM_INFINITY);
        for (int frame = 0; frame < StoreDatabase::kRetryFrames; ++frame) Store::CommitFrame();
        out.Set("pendingBeforeRetry", Store::Database().HasPendingWrites());
        Store::CommitFrame();
        out.Set("problemAfterRetry", int(Store::Database().Problem()));
        out.Set("pendingAfterRetry", Store::Database().HasPendingWrites());
        out.Set("toldSaved", log.Count("saved again"));
        // The child ends without closing the store: the retry alone must have saved the values.
    });
    ASSERT_EQ(report["error"], "");
    ASSERT_EQ(report["exit"], "0");
    // A write past the size limit fails as EFBIG, which SQLite may report as a plain I/O error.
    EXPECT_THAT(report["problem"], ::testing::AnyOf(std::to_string(int(StoreProblem::DiskFull)),
                                                    std::to_string(int(StoreProblem::DiskError))));
    EXPECT_EQ(report["level"], "20");
    EXPECT_EQ(report["told"], "1");
    EXPECT_EQ(report["pendingBeforeRetry"], "1");
    EXPECT_EQ(report["problemAfterRetry"], std::to_string(int(StoreProblem::None)));
    EXPECT_EQ(report["pendingAfterRetry"], "0");
    EXPECT_EQ(report["toldSaved"], "1");

    Store::Open(Dir());
    EXPECT_EQ(PlayerPrefs::GetInt("Level"), 20);
    EXPECT_EQ(PlayerPrefs::GetString("PlayerName"), "Grace");
    EXPECT_EQ(PlayerPrefs::GetFloat("CompleteLevels5Completion"), 0.6f);
}

// A real full disk: a small tmpfs, mounted in a mount namespace of the child's own so that it
// vanishes with the child. Making one needs CAP_SYS_ADMIN; without it the test is skipped (the
// file size limit of the tests above stands in for a full disk then).
TEST_F(StoreFaultTest, AFullDiskNeitherResetsNorLosesTheSave) {
    const std::string dir = Dir();
    ChildReport report = RunInChild([&](ChildOutput& out) {
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=256k") != 0)
            return out.Set("skip", std::strerror(errno));
        const std::string filler = dir + "/filler";
        auto fillTheDisk = [&] {
            std::ofstream fill(filler, std::ios::binary);
            const std::string block(4096, 'x');
            while (fill.write(block.data(), std::streamsize(block.size())) && fill.flush()) {
            }
        };
        LogCapture log;
        Store::Open(dir);
        WriteSomeValues();
        Store::Close();

        fillTheDisk();
        OpenAndReport(dir, out);
        fs::remove(filler);
        Store::Open(dir);
        out.Set("levelOnceThereIsRoom", PlayerPrefs::GetInt("Level", -1));
        out.Set("nameOnceThereIsRoom", PlayerPrefs::GetString("PlayerName"));

        // And filling up while the game runs.
        fillTheDisk();
        PlayerPrefs::SetInt("Level", 14);
        Store::CommitFrame();
        out.Set("problemWhileFull", int(Store::Database().Problem()));
        fs::remove(filler);
        for (int frame = 0; frame <= StoreDatabase::kRetryFrames; ++frame) Store::CommitFrame();
        Store::Close();
        Store::Open(dir);
        out.Set("levelAfterRetry", PlayerPrefs::GetInt("Level", -1));
        out.Set("movedAsideAtLast", Store::Database().MovedAside().has_value());
        Store::Close();
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.path().string().find(".corrupt-") != std::string::npos)
                out.Set("movedAsideFile", entry.path().string());
    });
    if (!report["skip"].empty())
        GTEST_SKIP() << "cannot mount a small tmpfs here (" << report["skip"] << ")";
    ASSERT_EQ(report["exit"], "0");
    EXPECT_EQ(report["problem"], std::to_string(int(StoreProblem::DiskFull)));
    EXPECT_EQ(report["movedAside"], "0");
    EXPECT_EQ(report["level"], "12");
    EXPECT_EQ(report["levelAfterSet"], "13");
    EXPECT_EQ(report["told"], "1");
    EXPECT_EQ(report["levelOnceThereIsRoom"], "12");
    EXPECT_EQ(report["nameOnceThereIsRoom"], "Ada");
    EXPECT_EQ(report["problemWhileFull"], std::to_string(int(StoreProblem::DiskFull)));
    EXPECT_EQ(report["levelAfterRetry"], "14");
    EXPECT_EQ(report["movedAsideAtLast"], "0");
    EXPECT_EQ(report["movedAsideFile"], "");
}

}  // namespace
}  // namespace zorvik
