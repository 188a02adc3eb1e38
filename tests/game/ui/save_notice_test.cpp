// The save notice as the player meets it: a save file that cannot be used from the start, and a
// disk that fills up during play and then has room again.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/core.h"
#include "engine/store/player_prefs.h"
#include "engine/store/sqlite_connection.h"
#include "engine/store/store.h"
#include "engine/store/store_frame_commit.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_factory.h"
#include "game/ui/save_notice.h"
#include "tests/engine/store/child_process.h"
#include "tests/engine/store/temp_dir.h"

namespace zorvik {
namespace {

using testing::ChildOutput;
using testing::ChildReport;
using testing::RunInChild;
using testing::TempDir;

// Plays the save notice in a small scene on top of a store that really lives on disk. The first
// test spoils the file before the store opens it, and the second makes a commit fail during play,
// in a child process that reports its findings as strings. In both the NoticeScene sits in an
// inner block, so the scene is gone before Store::Close runs.
constexpr float kFrame = 1.0f / 60.0f;

struct NoticeScene {
    Scene scene;
    SaveNotice* notice = nullptr;
    NoticeScene() {
        // Commits the store as the frames run. The full-disk test relies on it, since the failure
        // it waits for comes from a frame's commit.
        scene.System<StoreFrameCommit>();
        Canvas& canvas = ui::CreateCanvas(scene, "Overlay");
        notice = &BuildSaveNotice(canvas.transform);
        scene.Start();
    }
    void Run(float seconds) {
        // The time is summed in float, so the loop can run a frame more than asked. The tests
        // therefore look 0.2 s before or after the moment the notice ends.
        for (float t = 0; t < seconds; t += kFrame) scene.Step(kFrame);
    }
};

TEST(SaveNoticeTest, ASaveFileThatCannotBeUsedIsToldForTenSecondsWithoutTakingTouches) {
    TempDir dir;
    Store::Open(dir.Path().string());
    PlayerPrefs::SetInt("Level", 7);
    Store::Close();
    {
        // The store is closed by now, and this connection goes out of scope before the store opens
        // the file again. Raising user_version makes the file look like the work of a newer game.
        SqliteConnection connection;
        ASSERT_TRUE(connection.Open(dir.File(Store::kFileName)).Ok());
        ASSERT_TRUE(connection.Execute("PRAGMA user_version = 2").Ok());
    }
    LogCapture quiet;
    Store::Open(dir.Path().string());
    {
        NoticeScene game;
        game.Run(kFrame);
        ASSERT_TRUE(game.notice->IsShowing());
        EXPECT_EQ(game.notice->ShownText(),
                  "Progress cannot be saved this time: it was made by a newer version of the "
                  "game. Everything saved before is safe.");
        // The banner must let touches through to the game beneath it.
        EXPECT_FALSE(CanvasGroup::BlocksRaycastsAt(game.notice->banner->transform));
        game.Run(SaveNotice::kProblemSeconds - 0.2f);
        EXPECT_TRUE(game.notice->IsShowing());
        game.Run(0.4f);
        EXPECT_FALSE(game.notice->IsShowing());
    }
    Store::Close();
}

// In a child, whose file size limit stands in for a full disk.
TEST(SaveNoticeTest, ADiskThatFillsDuringPlayIsToldAndSoIsSavingAgain) {
    TempDir dir;
    const std::string path = dir.Path().string();
    ChildReport report = RunInChild([&](ChildOutput& out) {
        LogCapture quiet;
        Store::Open(path);
        {
            NoticeScene game;
            game.Run(0.5f);
            out.Set("shownAtStart", game.notice->IsShowing());
            // The limit holds for the whole process, hence the child. It is set after the store
            // has opened and half a second has passed quietly, so the write below is the one that
            // meets it.
            testing::LimitFileSize(1);
            PlayerPrefs::SetInt("Level", 2);
            game.Run(2 * kFrame);  // the frame's commit fails, the next frame tells
            out.Set("shownWhenFull", game.notice->IsShowing());
            out.Set("textWhenFull", game.notice->ShownText());
            testing::LimitFileSize(RLIM_INFINITY);
            // Waits out the store's pause between attempts, with two frames to spare for the
            // commit and for the notice to change its text.
            game.Run(float(StoreDatabase::kRetryFrames + 2) * kFrame);
            out.Set("textWithRoom", game.notice->ShownText());
            game.Run(SaveNotice::kSavedAgainSeconds + 0.2f);
            out.Set("shownAtLast", game.notice->IsShowing());
        }
        Store::Close();
    });
    ASSERT_EQ(report["exit"], "0");
    // The child only passes values out, and the checks are made here; a bool arrives as "0" or
    // "1".
    EXPECT_EQ(report["shownAtStart"], "0");
    EXPECT_EQ(report["shownWhenFull"], "1");
    EXPECT_NE(report["textWhenFull"].find("Progress cannot be saved right now"), std::string::npos)
        << report["textWhenFull"];
    EXPECT_NE(report["textWhenFull"].find("The game keeps trying."), std::string::npos);
    EXPECT_EQ(report["textWithRoom"], "Your progress is saved again.");
    EXPECT_EQ(report["shownAtLast"], "0");

    Store::Open(path);
    // Read from the same file once the child has ended: the value whose first commit failed did
    // reach the disk.
    EXPECT_EQ(PlayerPrefs::GetInt("Level"), 2);
    Store::Close();
}

}  // namespace
}  // namespace zorvik
