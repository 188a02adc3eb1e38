// The bonus run as the bot meets it in the real game: earned by a win, run to the finish with a
// dragging finger, paid in gold; and one frame of it as a player sees it.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>

#include "tests/e2e/png_probe.h"
#include "tests/e2e/run_zorvik.h"

namespace zorvik::e2e {
namespace {

// The shipped content with a run earned by every win, so that the first win brings one.
void ContentWithARunEveryWin(const TempDir& content) {
    std::filesystem::copy(std::string(ZORVIK_SOURCE_DIR) + "/content", content.Path(),
                          std::filesystem::copy_options::recursive);
    const std::string file = content.Path() + "/bonus_run/bonus_run.json";
    std::ifstream in(file);
    std::string text{std::istreambuf_iterator<char>(in), {}};
    in.close();
    text = std::regex_replace(text, std::regex("\"everyWonLevels\": *[0-9]+"),
                              "\"everyWonLevels\": 1");
    std::ofstream(file, std::ios::trunc) << text;
}

TEST(BonusRunEndToEndTest, TheBotRunsTheRunItEarnsAndIsPaidForIt) {
    TempDir content, plain, bonus;
    ContentWithARunEveryWin(content);
    const RunResult without =
        RunZorvik({"--headless", "--autoplay", "2", "--seed", "4", "--data-dir", plain.Path()});
    const RunResult with = RunZorvik({"--headless", "--autoplay", "2", "--seed", "4", "--data-dir",
                                      bonus.Path(), "--content-dir", content.Path()});
    ASSERT_EQ(without.exitCode, 0) << without.err;
    ASSERT_EQ(with.exitCode, 0) << with.err;
    const nlohmann::json a = AutoplaySummary(without), b = AutoplaySummary(with);
    ASSERT_TRUE(a.is_object() && b.is_object()) << with.out;
    EXPECT_EQ(a["bonusRuns"], 0);
    // The first win earns a run, the bot runs it, then plays its second level.
    EXPECT_EQ(b["bonusRuns"], 1);
    EXPECT_EQ(b["levelsWon"], 2);
    EXPECT_EQ(b["finalSavedLevel"], 3) << "a run never moves the puzzle on";
    // At least the finish's 25 gold, and coins on top.
    EXPECT_GT(b["gold"].get<int>(), a["gold"].get<int>() + 25);
}

// Mid-run: the boardwalk down the middle of the column, the sea on both sides of it, and the
// run's bar at the top filling with yellow. The bot watches the leaderboard's climb after the win
// before it takes the run, so the run is well under way at 24 s.
TEST(BonusRunEndToEndTest, MidRunTheRunnerIsOnTheBoardwalkOverTheSea) {
    TempDir content, data;
    ContentWithARunEveryWin(content);
    const std::string path = data.Path() + "/run.png";
    const RunResult run = RunZorvik(
        {"--screenshot", path, "--at", "24", "--seed", "3", "--autoplay", "2", "--data-dir",
         data.Path(), "--content-dir", content.Path(), "--window", "540x960"},
        {{"SDL_VIDEODRIVER", "offscreen"}});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    PngProbe shot(path);
    ASSERT_TRUE(shot.IsLoaded());
    const Rgba plank{0.85f, 0.7f, 0.5f, 1};
    EXPECT_GT(shot.ShareNear(plank, 0.14f, 0.3f, 0.75f, 0.7f, 0.95f), 0.4f)
        << "wooden planks under the runner";
    for (float x : {0.02f, 0.95f}) {
        const Rgba side = shot.Mean(x, 0.35f, x + 0.03f, 0.45f);
        EXPECT_GT(side.b, side.r + 0.15f) << "the sea beside the road at " << x;
    }
    const Rgba fill = shot.Mean(0.25f, 0.11f, 0.3f, 0.125f);
    EXPECT_GT(fill.r, 0.8f);
    EXPECT_GT(fill.g, 0.7f);
    EXPECT_LT(fill.b, 0.5f) << "the progress bar fills yellow";
}

}  // namespace
}  // namespace zorvik::e2e
