// The store on a real file: what survives closing, a killed process and a damaged file.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/store/key_value_save.h"
#include "engine/store/player_prefs.h"
#include "engine/store/store.h"
#include "engine/store/store_frame_commit.h"
#include "some_values.h"
#include "temp_dir.h"

namespace zorvik {
namespace {

namespace fs = std::filesystem;
using testing::ExpectSomeValues;
using testing::TempDir;
using testing::WriteSomeValues;

// GoogleTest builds a new fixture for each test, so each one gets its own folder, while Store and
// Clock are reached through static calls and outlive it. TearDown runs before the members are
// destroyed, which closes the store before _dir deletes the folder beneath it.
class StoreFileTest : public ::testing::Test {
protected:
    void TearDown() override {
        // Some tests have already closed the store when they get here, so Close has to accept a
        // repeated call.
        Store::Close();
        // Undoes the fixed time that some tests set, which would otherwise carry over into later
        // tests in the same process.
        Clock::UseSystem();
    }
    std::string PrefsFile() const { return _dir.File(Store::kFileName); }
    std::vector<std::string> FilesInDir() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(_dir.Path()))
            names.push_back(entry.path().filename().string());
        // directory_iterator gives entries in no specified order; sorting makes the result
        // repeatable.
        std::sort(names.begin(), names.end());
        return names;
    }

    TempDir _dir;
};

TEST_F(StoreFileTest, ValuesSurviveCloseAndReopen) {
    Store::Open(_dir.Path().string());
    WriteSomeValues();
    // Set and deleted before the store closes, so the reopened file must reflect the deletion as
    // well as the writes.
    PlayerPrefs::SetInt("deleted", 1);
    PlayerPrefs::DeleteKey("deleted");
    Store::Close();  // no explicit commit: closing commits
    EXPECT_TRUE(fs::exists(PrefsFile()));

    Store::Open(_dir.Path().string());
    ExpectSomeValues();
    EXPECT_FALSE(PlayerPrefs::HasKey("deleted"));
    EXPECT_FALSE(Store::Database().IsInMemory());
}

TEST_F(StoreFileTest, TheDataFolderIsMadeWhenMissing) {
    // Two levels are missing, so creating just the last folder would not be enough.
    const std::string nested = (_dir.Path() / "a" / "b").string();
    Store::Open(nested);
    PlayerPrefs::SetInt("x", 1);
    Store::Close();
    EXPECT_TRUE(fs::exists(fs::path(nested) / Store::kFileName));
}

TEST_F(StoreFileTest, TheFileUsesTheWriteAheadLog) {
    Store::Open(_dir.Path().string());
    PlayerPrefs::SetInt("x", 1);
    // The check comes while the store is still open, because SQLite normally deletes the -wal file
    // when the last connection closes cleanly.
    Store::CommitFrame();
    EXPECT_TRUE(fs::exists(PrefsFile() + "-wal"));
}

// A child sets values in a frame and is killed the moment the frame is over: the scene's
// end-of-frame commit must already have put them on disk.
TEST_F(StoreFileTest, AProcessKilledRightAfterAFrameLosesNothing) {
    // The pipe tells the parent that the child's second frame is over. Without it the kill could
    // land before the commit under test.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    // The fork comes before this test opens the store, since an SQLite connection must not be
    // carried into a child process.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(ready[0]);
        Store::Open(_dir.Path().string());
        {
            Scene scene;
            scene.System<StoreFrameCommit>();
            scene.Start();
            // This frame ends before any value is set, so only the commit of the second Step can
            // save what is written between the two.
            scene.Step(1.0f / 60.0f);
            WriteSomeValues();  // as a component's Update would, before the frame's end
            PlayerPrefs::SetInt("frame", 1);
            scene.Step(1.0f / 60.0f);
            char byte = 1;
            (void)!::write(ready[1], &byte, 1);
            // The child stays here until it is killed. If it left the block, the destructors of
            // Scene and the fixture could run, and the values might be saved by an orderly close
            // or the folder deleted under the parent.
            for (;;) ::pause();
        }
    }
    ::close(ready[1]);
    char byte = 0;
    // Blocks until the child reports. The parent has closed its own write end, so a child that
    // dies early makes read return 0 and the assertion fails instead of hanging.
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    // Waiting for the child to be gone means its file locks are released before the parent opens
    // the same database.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    Store::Open(_dir.Path().string());
    ExpectSomeValues();
    EXPECT_EQ(PlayerPrefs::GetInt("frame"), 1);
}

struct Damage {
    const char* name;
    std::function<void(const std::string& path)> apply;
};

// A failed ASSERT in here marks the test as failed but returns only from this helper; the calling
// test carries on.
void MakeForeignDatabase(const std::string& path, const char* sql) {
    SqliteConnection connection;
    ASSERT_TRUE(connection.Open(path).Ok());
    ASSERT_TRUE(connection.Execute(sql).Ok());
}

const Damage kDamages[] = {
    {"garbage bytes",
     [](const std::string& path) { TempDir::Write(path, std::string(3000, '\x5a') + "junk"); }},
    {"text file", [](const std::string& path) { TempDir::Write(path, "Level=3\nCoin=10\n"); }},
    {"truncated",
     [](const std::string& path) {
         const std::string bytes = TempDir::Read(path);
         // The extra 100 bytes keep the cut off a page boundary: with 4096-byte pages, a
         // 40960-byte file shrinks to 20580 bytes, five pages and a fragment.
         TempDir::Write(path, bytes.substr(0, bytes.size() / 2 + 100));
     }},
    {"damaged pages",
     [](const std::string& path) {
         std::string bytes = TempDir::Read(path);
         // Starting at 4096 leaves the SQLite header intact, so the file still looks like a
         // database at first sight. From there every seventh byte is replaced by the low byte of i
         // * 31: 0 at 4096, 217 at 4103.
         for (std::size_t i = 4096; i < bytes.size(); i += 7) bytes[i] = char(i * 31);
         TempDir::Write(path, bytes);
     }},
    {"another program's database",
     [](const std::string& path) {
         // Removed first so that SQLite creates a new database instead of adding a table to the
         // store's own.
         fs::remove(path);
         MakeForeignDatabase(path, "CREATE TABLE scores (name TEXT, points INTEGER);");
     }},
    {"prefs table without the kind column",
     [](const std::string& path) {
         fs::remove(path);
         // A valid SQLite file, with the application id and user version filled in; prefs lacks
         // the kind column that save_values has.
         MakeForeignDatabase(path,
                             "CREATE TABLE prefs (key TEXT PRIMARY KEY, value);"
                             "CREATE TABLE save_values (key TEXT PRIMARY KEY, kind TEXT, value);"
                             "PRAGMA application_id = 1515345483; PRAGMA user_version = 1;");
     }},
};

// Every kind of damage: the file is kept under a dated name, one warning says so, and the game
// starts on a fresh, working store.
TEST_F(StoreFileTest, AnUnusableFileIsMovedAsideAndTheStoreStartsFresh) {
    // Fixes the time stamp in the moved file's name, here 20250607-080910.
    Clock::Set(DateTime::Make(2025, 6, 7, 8, 9, 10));
    for (const Damage& damage : kDamages) {
        SCOPED_TRACE(damage.name);
        // The clock stands still for all rounds, so a moved file left from the previous one would
        // push this round's file to a name ending in -2 and break the expected path.
        for (const auto& entry : fs::directory_iterator(_dir.Path())) fs::remove(entry.path());
        Store::Open(_dir.Path().string());
        PlayerPrefs::SetInt("Level", 40);
        // At least 30000 bytes of values, which also takes the file well past byte 4096, where the
        // "damaged pages" case begins.
        for (int i = 0; i < 300; ++i)  // enough pages for truncation to bite
            PlayerPrefs::SetString("filler" + std::to_string(i), std::string(100, 'f'));
        // Closing first lets the damage hit a file that no connection is using.
        Store::Close();
        damage.apply(PrefsFile());
        const std::string damaged = TempDir::Read(PrefsFile());

        // Capturing starts just before the reopen, so the counts below cover that step and not the
        // preparation.
        LogCapture log;
        Store::Open(_dir.Path().string());
        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
        EXPECT_TRUE(log.Contains("moved it to"));
        const std::string aside = PrefsFile() + ".corrupt-20250607-080910";
        EXPECT_EQ(Store::Database().MovedAside(), aside);
        EXPECT_TRUE(TempDir::Read(aside) == damaged);  // kept byte for byte

        EXPECT_FALSE(Store::Database().IsInMemory());
        EXPECT_FALSE(PlayerPrefs::HasKey("Level"));
        PlayerPrefs::SetInt("Level", 2);
        // A second round trip shows that the replacement is a lasting file and that reopening a
        // good one reports no move.
        Store::Close();
        Store::Open(_dir.Path().string());
        EXPECT_EQ(PlayerPrefs::GetInt("Level"), 2);
        EXPECT_FALSE(Store::Database().MovedAside());
        Store::Close();
    }
}

TEST_F(StoreFileTest, ASecondDamagedFileInTheSameSecondGetsItsOwnName) {
    Clock::Set(DateTime::Make(2025, 6, 7, 8, 9, 10));
    LogCapture log;
    // Each round overwrites the fresh store left by the last one with new junk. With the clock
    // fixed, the three files must end in no suffix, -2 and -3.
    for (int i = 0; i < 3; ++i) {
        TempDir::Write(PrefsFile(), "not a database " + std::to_string(i) + std::string(600, '#'));
        Store::Open(_dir.Path().string());
        Store::Close();
    }
    const std::string base = std::string(Store::kFileName) + ".corrupt-20250607-080910";
    const auto files = FilesInDir();
    EXPECT_NE(std::find(files.begin(), files.end(), base), files.end());
    EXPECT_NE(std::find(files.begin(), files.end(), base + "-2"), files.end());
    EXPECT_NE(std::find(files.begin(), files.end(), base + "-3"), files.end());
    // The digit is the round number, so this proves that the third file went to -3 and that the
    // earlier ones were not overwritten by it.
    EXPECT_EQ(TempDir::Read(_dir.File(base + "-3")).substr(0, 17), "not a database 2#");
}

TEST_F(StoreFileTest, AnEmptyFileIsAFreshStore) {
    // SQLite takes a zero-length file for an empty database, so this must not count as damage.
    TempDir::Write(PrefsFile(), "");
    LogCapture log;
    Store::Open(_dir.Path().string());
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    PlayerPrefs::SetInt("x", 3);
    Store::Close();
    Store::Open(_dir.Path().string());
    EXPECT_EQ(PlayerPrefs::GetInt("x"), 3);
}

// A folder that cannot hold the file: the run goes on with a store in memory.
TEST_F(StoreFileTest, AnUnwritablePlaceFallsBackToMemory) {
    // A regular file in the folder's place blocks creation even for root, which removing write
    // permission would not.
    TempDir::Write(_dir.File("blocker"), "a file where the data folder should be");
    LogCapture log;
    Store::Open(_dir.File("blocker"));
    EXPECT_TRUE(Store::Database().IsInMemory());
    EXPECT_GE(log.Count(LogLevel::Error), 1);
    PlayerPrefs::SetInt("x", 3);
    EXPECT_EQ(PlayerPrefs::GetInt("x"), 3);
    EXPECT_EQ(TempDir::Read(_dir.File("blocker")), "a file where the data folder should be");
}

}  // namespace
}  // namespace zorvik
