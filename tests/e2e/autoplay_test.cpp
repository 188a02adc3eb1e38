// The whole game headless, as the bot plays it: intro, loading, menu, levels, level-end screens.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/store/player_prefs.h"
#include "engine/store/store.h"
#include "tests/e2e/run_zorvik.h"

namespace zorvik::e2e {
namespace {

TEST(AutoplayTest, PlaysLevelsPrintsTheSummaryAndContinuesFromTheSavedLevel) {
    TempDir data;
    const RunResult first =
        RunZorvik({"--headless", "--autoplay", "2", "--seed", "5", "--data-dir", data.Path()});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const nlohmann::json one = AutoplaySummary(first);
    ASSERT_TRUE(one.is_object()) << first.out;
    EXPECT_EQ(one["levelsWon"], 2);
    EXPECT_EQ(one["levelsLost"], 0);
    EXPECT_EQ(one["finalSavedLevel"], 3);
    EXPECT_EQ(one["bonusRuns"], 0) << "two wins earn no run yet";
    EXPECT_GT(one["gameSeconds"].get<double>(), 5.0);
    // 100 to start, 10 for each win, and the multiplier claimed on the first success screen.
    EXPECT_GT(one["gold"].get<int>(), 120);

    const RunResult second =
        RunZorvik({"--headless", "--autoplay", "1", "--data-dir", data.Path()});
    ASSERT_EQ(second.exitCode, 0) << second.err;
    const nlohmann::json two = AutoplaySummary(second);
    EXPECT_EQ(two["finalSavedLevel"], 4) << "the second run goes on from level 3";
    // The bot stops on the last success screen without choosing: the level's gold, the
    // multiplier's base included, was paid with the win.
    EXPECT_EQ(two["gold"].get<int>(), one["gold"].get<int>() + 10 + 100)
        << "gold is kept between runs";

    // Every attempt reported to analytics, one JSON line each.
    std::ifstream lines(data.Path() + "/analytics.jsonl");
    int started = 0, finished = 0;
    for (std::string line; std::getline(lines, line);) {
        const nlohmann::json report = nlohmann::json::parse(line, nullptr, false);
        ASSERT_TRUE(report.is_object()) << line;
        started += report["event"] == "game_started";
        finished += report["event"] == "game_finished";
    }
    EXPECT_EQ(started, 3);
    EXPECT_EQ(finished, 3);
}

TEST(AutoplayTest, TheBotClaimsTheLoginRewardAndTheFreeSpinAndTheNextRunFindsThemClaimed) {
    TempDir data;
    const RunResult first =
        RunZorvik({"--headless", "--autoplay", "1", "--seed", "9", "--data-dir", data.Path()});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const nlohmann::json one = AutoplaySummary(first);
    ASSERT_TRUE(one.is_object()) << first.out;
    EXPECT_EQ(one["loginDay"], 1) << "the first day's reward claimed";
    EXPECT_EQ(one["spins"], 1) << "the free spin used";
    ASSERT_TRUE(one["gems"].is_number_integer());
    EXPECT_GE(one["gems"].get<int>(), 0);
    // The first day's 50 gold, the level's 10 and the wheel's gift, if it was gold.
    EXPECT_GE(one["gold"].get<int>(), 100 + 50 + 10);

    const RunResult second =
        RunZorvik({"--headless", "--autoplay", "1", "--seed", "9", "--data-dir", data.Path()});
    ASSERT_EQ(second.exitCode, 0) << second.err;
    const nlohmann::json two = AutoplaySummary(second);
    EXPECT_EQ(two["loginDay"], 1) << "the next day waits its hours";
    EXPECT_EQ(two["spins"], 0) << "the free spin waits its hours";
    EXPECT_EQ(two["gems"], one["gems"]) << "gems are kept between runs";
}

TEST(AutoplayTest, ABrokenContentFolderExitsWithTwoAndSaysWhy) {
    TempDir content;
    std::filesystem::copy(std::string(ZORVIK_SOURCE_DIR) + "/content", content.Path(),
                          std::filesystem::copy_options::recursive);
    std::ofstream(content.Path() + "/levels.json") << "{ not json";
    TempDir data;
    const RunResult run = RunZorvik({"--headless", "--autoplay", "1", "--data-dir", data.Path()},
                                    {{"ZORVIK_CONTENT_DIR", content.Path()}});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("levels.json"), std::string::npos) << run.err;
}

// A number beyond the range of a double used to end the game with an uncaught exception, in any
// table, even in a field the game ignores. Each table now gives its clear error: the game either
// plays on without it or stops with status 2, and says which file and where.
TEST(AutoplayTest, NoContentFileEndsTheGameByAnException) {
    // Sounds and fonts are read only where there is sound and text to draw: a rendered frame.
    struct Table {
        const char* file;
        bool drawn;
    };
    const Table tables[] = {
        {"levels.json", false},
        {"levels/l01.json", false},
        {"text/en.json", false},
        {"economy/currencies.json", false},
        {"economy/reward_multiplier.json", false},
        {"ui/shell.json", false},
        {"ui/hud.json", false},
        {"game_settings.json", false},
        {"audio/sounds.json", true},
        {"audio/music.json", true},
        {"fonts.json", true},
        {"bonus_run/bonus_run.json", false},
        {"bonus_run/stages_info.json", false},
    };
    for (const Table& table : tables) {
        SCOPED_TRACE(table.file);
        TempDir content, data;
        std::filesystem::copy(std::string(ZORVIK_SOURCE_DIR) + "/content", content.Path(),
                              std::filesystem::copy_options::recursive);
        const std::string file = content.Path() + "/" + table.file;
        std::ifstream in(file);
        std::string text{std::istreambuf_iterator<char>(in), {}};
        in.close();
        text.insert(text.find('{') + 1, "\"unread\": 1e400, ");
        std::ofstream(file, std::ios::trunc) << text;
        const std::vector<std::string> arguments =
            table.drawn ? std::vector<std::string>{"--screenshot", data.Path() + "/shot.png",
                                                   "--at",         "0.5",
                                                   "--data-dir",   data.Path()}
                        : std::vector<std::string>{"--headless", "--autoplay", "1", "--data-dir",
                                                   data.Path()};
        const RunResult run = RunZorvik(
            arguments, {{"ZORVIK_CONTENT_DIR", content.Path()}, {"SDL_VIDEODRIVER", "offscreen"}});
        EXPECT_TRUE(run.exitCode == 0 || run.exitCode == 2) << run.exitCode << "\n" << run.err;
        const std::string name = std::filesystem::path(table.file).filename().string();
        EXPECT_NE(run.err.find(name + ": unread: holds the number 1e400 at line 1"),
                  std::string::npos)
            << run.err;
    }
}

// An edited save may hold any int under any key: the game plays on it without undefined behaviour
// (the debug build stops at the first, so a clean exit is the proof).
TEST(AutoplayTest, ASaveEditedToTheEndsOfTheIntRangePlays) {
    const char* keys[] = {"Level",
                          "GoldCurrency",
                          "DiamondCurrency",
                          "LeaderboardPoint",
                          "BGMClipIndex",
                          "LoginRewardsDay",
                          "SelectedCountryIndex",
                          "SelectedIconIndex",
                          "Quality",
                          "PlayerRank",
                          "PlayerScore",
                          "League",
                          "IsAudioEnabled",
                          "IsVibrationEnabled",
                          "DidClaimRewardMultiplier",
                          "IsReviewChecked",
                          "MainMissionRewardClaimed",
                          "Coin"};
    for (const int value : {INT_MAX, INT_MIN, -1}) {
        SCOPED_TRACE(value);
        TempDir data;
        Store::Open(data.Path());
        for (const char* key : keys) PlayerPrefs::SetInt(key, value);
        Store::Close();
        const RunResult run =
            RunZorvik({"--headless", "--autoplay", "2", "--data-dir", data.Path()});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.err.find("runtime error"), std::string::npos) << run.err;
    }
}

TEST(AutoplayTest, ACorruptSaveIsMovedAsideAndTheGameStartsFresh) {
    TempDir data;
    std::ofstream(data.Path() + "/prefs.sqlite3") << "this is not a database, it is a note";
    const RunResult run = RunZorvik({"--headless", "--autoplay", "1", "--data-dir", data.Path()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(AutoplaySummary(run)["finalSavedLevel"], 2);
    int kept = 0;
    for (const auto& entry : std::filesystem::directory_iterator(data.Path()))
        kept += entry.path().filename().string().rfind("prefs.sqlite3.corrupt-", 0) == 0;
    EXPECT_EQ(kept, 1) << "the unreadable file is kept, renamed";
}

}  // namespace
}  // namespace zorvik::e2e
