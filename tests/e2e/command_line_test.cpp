// The command line as a user meets it: help, bad flags and bad values.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "tests/e2e/run_zorvik.h"

namespace zorvik::e2e {
namespace {

TEST(CommandLineTest, HelpPrintsUsageAndSucceeds) {
    const RunResult run = RunZorvik({"--help"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.out.find("usage: zorvik"), std::string::npos);
    EXPECT_NE(run.out.find("--autoplay N"), std::string::npos);
}

TEST(CommandLineTest, BadArgumentsExitWithTwoAndTheUsageOnStderr) {
    const std::vector<std::vector<std::string>> lines = {
        {"--frobnicate"},     {"--seed", "twelve"},      {"--autoplay"},
        {"--window", "wide"}, {"--screenshot", "x.png"}, {"--headless", "--at", "3"},
    };
    for (const auto& line : lines) {
        const RunResult run = RunZorvik(line);
        EXPECT_EQ(run.exitCode, 2) << line.front();
        EXPECT_NE(run.err.find("usage: zorvik"), std::string::npos) << line.front();
        EXPECT_TRUE(run.out.empty()) << line.front();
    }
}

// Each would otherwise run on something other than what was asked for: the player's own save for an
// empty folder name, another content folder for one that is not there.
TEST(CommandLineTest, FoldersThatAreNotThereAreRefused) {
    TempDir data;
    struct Case {
        std::vector<std::string> arguments;
        std::map<std::string, std::string> environment;
        const char* message;
    };
    const Case cases[] = {
        {{"--headless", "--data-dir", ""}, {}, "--data-dir needs a folder"},
        {{"--headless", "--data-dir", data.Path(), "--content-dir", data.Path() + "/none"},
         {},
         "is not a folder"},
        {{"--headless", "--data-dir", data.Path()},
         {{"ZORVIK_CONTENT_DIR", data.Path() + "/none"}},
         "ZORVIK_CONTENT_DIR names"},
        {{"--screenshot", "x.png", "--at", "nan"}, {}, "--at needs seconds"},
    };
    for (const Case& c : cases) {
        const RunResult run = RunZorvik(c.arguments, c.environment, 60);
        EXPECT_EQ(run.exitCode, 2) << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_TRUE(run.out.empty()) << c.message;
    }
    EXPECT_FALSE(std::filesystem::exists(data.Path() + "/prefs.sqlite3")) << "nothing was played";
}

// A content folder given on the command line is the one read: a broken copy of it stops the game.
TEST(CommandLineTest, TheContentFolderOnTheCommandLineIsTheOneRead) {
    TempDir content, data;
    std::filesystem::copy(std::string(ZORVIK_SOURCE_DIR) + "/content", content.Path(),
                          std::filesystem::copy_options::recursive);
    std::ofstream(content.Path() + "/levels.json") << "{ not json";
    const RunResult run = RunZorvik({"--headless", "--autoplay", "1", "--data-dir", data.Path(),
                                     "--content-dir", content.Path()});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find(content.Path() + "/levels.json"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace zorvik::e2e
