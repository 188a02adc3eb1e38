// The windowed game's quick way out: once its saves are on disk it ends the process without
// taking the window, the GL driver and the heap down. Nothing the player earned may go with them.

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/e2e/run_zorvik.h"

namespace zorvik::e2e {
namespace {

TEST(QuitTest, AQuickExitKeepsTheSavesWholeAndTheSummaryPrinted) {
    TempDir data;
    // The leak-checking build takes everything down unless asked not to.
    const RunResult windowed =
        RunZorvik({"--autoplay", "1", "--seed", "3", "--data-dir", data.Path()},
                  {{"SDL_VIDEODRIVER", "offscreen"},
                   {"SDL_AUDIODRIVER", "dummy"},
                   {"ZORVIK_QUICK_EXIT", "1"}});
    ASSERT_EQ(windowed.exitCode, 0) << windowed.err;
    const nlohmann::json first = AutoplaySummary(windowed);
    ASSERT_TRUE(first.is_object()) << "the summary was left in a buffer: " << windowed.out;
    EXPECT_EQ(first["levelsWon"], 1);

    // The store was closed, not abandoned: its log is folded into the file and gone.
    const std::filesystem::path log = data.Path() + "/prefs.sqlite3-wal";
    EXPECT_TRUE(std::filesystem::exists(data.Path() + "/prefs.sqlite3"));
    EXPECT_TRUE(!std::filesystem::exists(log) || std::filesystem::file_size(log) == 0)
        << "the store's log was left behind";

    const RunResult next =
        RunZorvik({"--headless", "--autoplay", "1", "--seed", "3", "--data-dir", data.Path()});
    ASSERT_EQ(next.exitCode, 0) << next.err;
    const nlohmann::json second = AutoplaySummary(next);
    EXPECT_EQ(second["finalSavedLevel"], first["finalSavedLevel"].get<int>() + 1)
        << "the next run goes on from the level the quick exit saved";
    EXPECT_GE(second["gold"].get<int>(), first["gold"].get<int>() + 10) << "the gold is kept";
}

}  // namespace
}  // namespace zorvik::e2e
