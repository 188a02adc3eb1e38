// The command line as a user meets it: help, bad flags and bad values.

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace zorvik::e2e
