// zorvik-levels as a designer runs it: exit status and what it prints for good and bad content.

#include "app/tools/levels_tool.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace zorvik {
namespace {

class LevelsToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        _dir = std::filesystem::temp_directory_path() /
               (std::string("zorvik-levels-tool-") +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(_dir);
        std::filesystem::create_directories(_dir / "levels");
    }
    void TearDown() override { std::filesystem::remove_all(_dir); }

    void Write(const std::string& name, const std::string& text) {
        std::ofstream(_dir / name) << text;
    }
    // A flat stage: one block per colour name, each on its own row.
    void WriteRow(const std::string& name, std::initializer_list<const char*> colors) {
        std::string blocks;
        int z = 0;
        for (const char* color : colors) {
            if (!blocks.empty()) blocks += ", ";
            blocks += std::string(R"({"type": "Playable", "tileColor": ")") + color +
                      R"(", "tiles": [[0, 0, )" + std::to_string(z) + "], [1, 0, " +
                      std::to_string(z) + "]]}";
            ++z;
        }
        Write("levels/" + name + ".json", R"({"resolution": [2, 1, )" + std::to_string(z) +
                                              R"(], "gridBlocks": [)" + blocks + "]}");
    }
    int Run(std::vector<std::string> arguments) {
        out.str({});
        err.str({});
        return RunLevelsTool(arguments, out, err);
    }

    std::filesystem::path _dir;
    std::ostringstream out, err;
};

TEST_F(LevelsToolTest, CheckPassesGoodContentAndNamesEveryProblem) {
    WriteRow("easy", {"Red", "Red", "Red"});
    Write("levels.json", R"({"levels": [{"stages": ["easy"]}]})");
    EXPECT_EQ(Run({"check", _dir.string()}), 0) << err.str();
    EXPECT_NE(out.str().find("1 levels, 1 stages"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("Red 3"), std::string::npos);

    WriteRow("full", {"Red", "Blue", "Green", "Yellow", "Purple", "Pink", "Orange"});
    WriteRow("uneven", {"Red", "Red", "Blue"});
    Write(
        "levels/broken.json",
        R"({"resolution": [2, 1, 2], "gridBlocks": [{"type": "Playable", "tileColor": "Red", "tiles": [[0, 0, 0], [0, 0, 1]]}], "extra": 1})");
    WriteRow("spare", {"Red", "Red", "Red"});
    Write(
        "levels.json",
        R"({"levels": [{"stages": ["easy"]}, {"stages": ["full"]}, {"stages": ["uneven"]}, {"stages": ["broken"]}]})");
    EXPECT_EQ(Run({"check", _dir.string()}), 1);
    const std::string problems = err.str();
    EXPECT_NE(problems.find("full: the stage cannot be won"), std::string::npos) << problems;
    EXPECT_NE(problems.find("uneven: every colour must come in threes"), std::string::npos);
    EXPECT_NE(problems.find("broken.json: extra: unknown field"), std::string::npos);
    EXPECT_NE(problems.find("spare.json: no level uses this stage"), std::string::npos);
    EXPECT_NE(out.str().find("PROBLEMS FOUND"), std::string::npos);
}

TEST_F(LevelsToolTest, SolvePrintsTheTapsOrWhyNone) {
    Write("levels/stack.json", R"({"resolution": [2, 2, 1], "gridBlocks": [
        {"type": "Playable", "tileColor": "Red", "tiles": [[0, 0, 0], [1, 0, 0]]},
        {"type": "Playable", "tileColor": "Blue", "tiles": [[0, 1, 0], [1, 1, 0]]}]})");
    EXPECT_EQ(Run({"solve", (_dir / "levels/stack.json").string()}), 0);
    EXPECT_NE(out.str().find("winnable in 2 taps"), std::string::npos) << out.str();
    EXPECT_LT(out.str().find("1. Blue at (0, 1, 0)"), out.str().find("2. Red at (0, 0, 0)"));

    WriteRow("full", {"Red", "Blue", "Green", "Yellow", "Purple", "Pink", "Orange"});
    EXPECT_EQ(Run({"solve", (_dir / "levels/full.json").string()}), 1);
    EXPECT_NE(out.str().find("no winning sequence"), std::string::npos) << out.str();

    EXPECT_EQ(Run({"solve", (_dir / "levels/missing.json").string()}), 1);
    EXPECT_NE(err.str().find("cannot be read"), std::string::npos);
}

TEST_F(LevelsToolTest, StatsIsATableWithTheRandomWinRate) {
    WriteRow("easy", {"Red", "Red", "Red"});
    Write("levels.json", R"({"levels": [{"stages": ["easy", "easy"]}]})");
    EXPECT_EQ(Run({"stats", _dir.string()}), 0) << err.str();
    EXPECT_NE(out.str().find("| 1 | 1 | easy | big | yes | 3 | 1 | 100.0 % | 5 |"),
              std::string::npos)
        << out.str();
    EXPECT_NE(out.str().find("| 1 | all |"), std::string::npos);
}

TEST_F(LevelsToolTest, BadArgumentsExitWithTwo) {
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{}, {"frobnicate"}, {"solve"}, {"check", "a", "b"}}) {
        EXPECT_EQ(Run(arguments), 2);
        EXPECT_NE(err.str().find("usage:"), std::string::npos);
    }
    EXPECT_EQ(Run({"--help"}), 0);
    EXPECT_NE(out.str().find("zorvik-levels check"), std::string::npos);
}

}  // namespace
}  // namespace zorvik
