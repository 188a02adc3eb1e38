// zorvik-levels as a designer runs it: exit status and what it prints for good and bad content.

#include "app/tools/levels_tool.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace zorvik {
namespace {

// Runs the levels tool in process with argument lists and checks its exit status, its output and
// its errors. The fixture gives each test a scratch content folder: a copy of the shipped tables,
// to which the test adds stages and a levels.json. Run clears both streams and calls the tool, so
// assertions see the latest run alone. Across the tests, 0 means success, 1 means that content or
// a file failed, and 2 means that the arguments could not be used. The commands covered are check,
// solve, stats and generate.
const std::filesystem::path kShipped = ZORVIK_SOURCE_DIR "/content";

class LevelsToolTest : public ::testing::Test {
protected:
    // A content folder with the shipped tables and no levels yet.
    void SetUp() override {
        namespace fs = std::filesystem;
        // The process id keeps two test runs on one machine (two checkouts) out of each other's
        // way.
        _dir = fs::temp_directory_path() /
               (std::string("zorvik-levels-tool-") +
                ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
                std::to_string(getpid()));
        // A run that was cut short may have left a folder under the same name, and its stages
        // would count as content here.
        fs::remove_all(_dir);
        fs::create_directories(_dir / "levels");
        for (const auto& entry : fs::directory_iterator(kShipped)) {
            const std::string name = entry.path().filename().string();
            // Stages and their list are left out so that a test decides by itself which stages
            // exist and which are used.
            if (name == "levels" || name == "levels.json" || name == "art") continue;
            fs::copy(entry.path(), _dir / name, fs::copy_options::recursive);
        }
    }
    void TearDown() override { std::filesystem::remove_all(_dir); }

    // Replaces a file that is already there. The stream is a temporary, so the text is flushed and
    // the file closed before the next statement runs the tool. The folder has to exist already.
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(_dir / name) << text;
    }
    // A flat stage: one block per colour name, each on its own row.
    void WriteRow(const std::string& name, std::initializer_list<const char*> colors) {
        // Each block covers the cells x 0 and x 1 of its row, so no block lies on another. Three
        // colours give rows z 0 to 2 and a resolution of [2, 1, 3].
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
        // Emptied first, or a text found by one assertion could come from an earlier run in the
        // same test.
        out.str({});
        err.str({});
        return RunLevelsTool(arguments, out, err);
    }

    std::filesystem::path _dir;
    std::ostringstream out, err;
};

TEST_F(LevelsToolTest, CheckPassesGoodContentAndNamesEveryProblem) {
    // The smallest stage that passes: one colour, three blocks.
    WriteRow("easy", {"Red", "Red", "Red"});
    Write("levels.json", R"({"levels": [{"stages": ["easy"]}]})");
    EXPECT_EQ(Run({"check", _dir.string()}), 0) << err.str();
    EXPECT_NE(out.str().find("1 levels, 1 stages"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("Red 3"), std::string::npos);

    // Seven blocks without two of a colour never make a three, so the dock fills whatever the
    // order.
    WriteRow("full", {"Red", "Blue", "Green", "Yellow", "Purple", "Pink", "Orange"});
    WriteRow("uneven", {"Red", "Red", "Blue"});
    // The added "extra" field is the fault looked for here: the reader must refuse names it does
    // not know.
    Write(
        "levels/broken.json",
        R"({"resolution": [2, 1, 2], "gridBlocks": [{"type": "Playable", "tileColor": "Red", "tiles": [[0, 0, 0], [0, 0, 1]]}], "extra": 1})");
    // Sound in itself, but left out of levels.json below, which is the problem check has to name.
    WriteRow("spare", {"Red", "Red", "Red"});
    Write(
        "levels.json",
        R"({"levels": [{"stages": ["easy"]}, {"stages": ["full"]}, {"stages": ["uneven"]}, {"stages": ["broken"]}]})");
    // One run has to report all the faults, so check may not stop at the first bad stage.
    EXPECT_EQ(Run({"check", _dir.string()}), 1);
    const std::string problems = err.str();
    EXPECT_NE(problems.find("full.json: the stage cannot be won: every way of taking its blocks "
                            "fills the dock"),
              std::string::npos)
        << problems;
    EXPECT_NE(problems.find("uneven.json: every colour must come in threes (a multiple of 3 "
                            "blocks), but it has Red 2, Blue 1"),
              std::string::npos);
    EXPECT_NE(problems.find("broken.json: extra: unknown field"), std::string::npos);
    EXPECT_NE(problems.find("spare.json: no level uses this stage"), std::string::npos);
    EXPECT_EQ(problems.find("broken.json: no level uses this stage"), std::string::npos)
        << "a level names it; it is broken, not forgotten";
    EXPECT_NE(out.str().find("PROBLEMS FOUND"), std::string::npos);
}

// The solver's verdicts each say what happened: refused, gave up at its limit, or proven.
TEST_F(LevelsToolTest, CheckSaysWhyAStageIsNotProvenWinnable) {
    // 62 blocks side by side in nine colours: no order wins, and the orders are too many to try.
    std::string blocks;
    // The blocks go through these nine colours in turn. 62 blocks give the first eight colours
    // seven each and DarkGray six, so eight single blocks are left after the threes, more than the
    // seven unlike ones that already fill the dock.
    const char* colours[] = {"Green", "Red",    "Blue", "Yellow",  "Purple",
                             "Pink",  "Orange", "Gray", "DarkGray"};
    for (int n = 0; n < 62; ++n) {
        // Eight blocks of two cells fill a row of 16. Block 13, for example, gets x 10 and z 1 and
        // covers the cells (10, 0, 1) and (11, 0, 1).
        const int x = (n % 8) * 2, z = n / 8;
        blocks += std::string(n ? ", " : "") + R"({"type": "Playable", "tileColor": ")" +
                  colours[n % 9] + R"(", "tiles": [[)" + std::to_string(x) + ", 0, " +
                  std::to_string(z) + "], [" + std::to_string(x + 1) + ", 0, " + std::to_string(z) +
                  "]]}";
    }
    Write("levels/vast.json", R"({"resolution": [16, 1, 8], "gridBlocks": [)" + blocks + "]}");
    // A spawner with more colours to hand out than the solver follows.
    Write(
        "levels/endless.json",
        R"({"resolution": [2, 1, 2], "gridBlocks": [{"type": "Spawner", "tiles": [[0, 0, 0],
              [1, 0, 0]], "spawnList": [)" +
            [] {
                std::string list;
                // Builds a list of 300 entries in place, with the comma before each entry but the
                // first.
                for (int i = 0; i < 300; ++i) list += std::string(i ? ", " : "") + "\"Red\"";
                return list;
            }() +
            "]}]}");
    Write("levels.json", R"({"levels": [{"stages": ["vast"]}, {"stages": ["endless"]}]})");
    // Neither verdict counts as a pass: check fails on a stage that is undecided just as on one
    // the solver refuses.
    EXPECT_EQ(Run({"check", _dir.string()}), 1);
    EXPECT_NE(err.str().find("vast.json: the solver gave up after 200000 positions, its limit, "
                             "without finding a way to win; whether the stage can be won is "
                             "undecided"),
              std::string::npos)
        << err.str();
    EXPECT_NE(out.str().find("UNDECIDED"), std::string::npos);
    // Only the start of the message is compared, since the solver's own reason follows it.
    EXPECT_NE(err.str().find("endless.json: the solver cannot analyse the stage: "),
              std::string::npos);
    EXPECT_NE(out.str().find("REFUSED"), std::string::npos);
    EXPECT_EQ(err.str().find("cannot be won"), std::string::npos) << "neither is proven lost";
}

// What the game would only put up with fails the check of shipped content.
TEST_F(LevelsToolTest, CheckFailsOnOverlapsAndFoldersInPlaceOfStages) {
    // Four blocks share four cells, two on each cell. The first clash is between blocks 1 and 0 at
    // (0, 0, 0), and it is named by their places in the list.
    Write("levels/overlap.json", R"({"resolution": [2, 1, 2], "gridBlocks": [
        {"type": "Playable", "tileColor": "Red", "tiles": [[0, 0, 0], [1, 0, 0]]},
        {"type": "Playable", "tileColor": "Red", "tiles": [[0, 0, 0], [0, 0, 1]]},
        {"type": "Playable", "tileColor": "Red", "tiles": [[0, 0, 1], [1, 0, 1]]},
        {"type": "Playable", "tileColor": "Red", "tiles": [[1, 0, 0], [1, 0, 1]]}]})");
    // A folder that bears a stage's file name, so the name exists but there is no text to read.
    std::filesystem::create_directories(_dir / "levels/folder.json");
    Write("levels.json", R"({"levels": [{"stages": ["overlap"]}, {"stages": ["folder"]}]})");
    EXPECT_EQ(Run({"check", _dir.string()}), 1);
    EXPECT_NE(err.str().find("error: " + (_dir / "levels/overlap.json").string() +
                             ": gridBlocks[1]: overlaps gridBlocks[0]"),
              std::string::npos)
        << err.str();
    EXPECT_NE(err.str().find("shipped content must not rely on that"), std::string::npos);
    EXPECT_NE(err.str().find("folder.json: is a folder, not a file"), std::string::npos);
}

// Every table the game reads is read by check with the game's own reader: a number no double
// holds, a key given twice, a broken table or a folder in its place fails the check and names the
// place.
TEST_F(LevelsToolTest, CheckReadsEveryTableTheGameReads) {
    WriteRow("easy", {"Red", "Red", "Red"});
    Write("levels.json", R"({"levels": [{"stages": ["easy"]}]})");
    // Must pass before anything is broken; otherwise the failures below could have another cause.
    ASSERT_EQ(Run({"check", _dir.string()}), 0) << err.str();
    // Paths are relative to the content folder. The stage file is the one written above; the
    // tables besides it and levels.json come from the shipped copy.
    const char* tables[] = {"levels.json",
                            "levels/easy.json",
                            "text/en.json",
                            "text/de.json",
                            "economy/currencies.json",
                            "economy/reward_multiplier.json",
                            "ui/shell.json",
                            "ui/hud.json",
                            "game_settings.json",
                            "menu/upgrades.json",
                            "menu/shop.json",
                            "audio/sounds.json",
                            "audio/music.json",
                            "fonts.json",
                            "retention/daily_missions.json",
                            "retention/login_rewards.json",
                            "retention/wheel.json",
                            "retention/notifications.json",
                            "retention/rating.json",
                            "bonus_run/bonus_run.json",
                            "bonus_run/stages_info.json"};
    for (const char* table : tables) {
        SCOPED_TRACE(table);
        const std::filesystem::path file = _dir / table;
        std::ifstream in(file);
        // The intact text is read once, both to build the broken versions from and to put the file
        // back at the end of the round.
        const std::string good{std::istreambuf_iterator<char>(in), {}};
        const std::size_t open = good.find('{');
        ASSERT_NE(open, std::string::npos);
        // Takes the first key with its quotes and its colon. In {"a": 1} the brace is at 0 and the
        // colon at 4, so the four characters from 1 on are "a": with the colon included.
        const std::string first = good.substr(open + 1, good.find(':', open) - open);
        struct Breakage {
            std::string text;
            std::string message;
        };
        // The first text puts a number beyond the range of a double on a line of its own, where
        // its first digit is in column 11. The second gives the first key once more with the value
        // 0. The third is cut off halfway.
        const Breakage breakages[] = {
            {good.substr(0, open + 1) + "\n\"unread\": 1e400," + good.substr(open + 1),
             ": unread: holds the number 1e400 at line 2, column 11, too large to be read"},
            {good.substr(0, open + 1) + first + " 0," + good.substr(open + 1),
             "appears twice in one object, at line "},
            {good.substr(0, good.size() / 2), "is not valid JSON at line"},
        };
        // A broken list says nothing of which stages it names.
        const bool listIntact = std::string(table) != "levels.json";
        for (const Breakage& broken : breakages) {
            Write(table, broken.text);
            EXPECT_EQ(Run({"check", _dir.string()}), 1) << broken.message;
            // The message must also name the broken file, not merely the kind of fault.
            EXPECT_NE(err.str().find(file.string()), std::string::npos) << err.str();
            EXPECT_NE(err.str().find(broken.message), std::string::npos) << err.str();
            // With levels.json unreadable nobody knows which stages are used, so calling the stage
            // forgotten would be a false report.
            if (!listIntact) {
                EXPECT_EQ(err.str().find("no level uses this stage"), std::string::npos)
                    << err.str();
            }
        }
        // The file has to go first, because a folder cannot be created under a name that is taken.
        std::filesystem::remove(file);
        std::filesystem::create_directory(file);
        EXPECT_EQ(Run({"check", _dir.string()}), 1);
        EXPECT_NE(err.str().find(file.string() + ": is a folder, not a file"), std::string::npos)
            << err.str();
        if (!listIntact) {
            EXPECT_EQ(err.str().find("no level uses this stage"), std::string::npos) << err.str();
        }
        std::filesystem::remove(file);
        // Put back so that the next table is broken in content that is otherwise intact.
        Write(table, good);
    }
}

TEST_F(LevelsToolTest, SolvePrintsTheTapsOrWhyNone) {
    // Blue lies at height 1 right on top of Red, so Red cannot be tapped before Blue is gone.
    Write("levels/stack.json", R"({"resolution": [2, 2, 1], "gridBlocks": [
        {"type": "Playable", "tileColor": "Red", "tiles": [[0, 0, 0], [1, 0, 0]]},
        {"type": "Playable", "tileColor": "Blue", "tiles": [[0, 1, 0], [1, 1, 0]]}]})");
    // Solve does not ask for colours in threes as check does: one Red and one Blue still count as
    // won once both are taken.
    EXPECT_EQ(Run({"solve", (_dir / "levels/stack.json").string()}), 0);
    EXPECT_NE(out.str().find("winnable in 2 taps"), std::string::npos) << out.str();
    // Compares where the two lines stand in the output, so the taps must be printed in the order
    // they are made.
    EXPECT_LT(out.str().find("1. Blue at (0, 1, 0)"), out.str().find("2. Red at (0, 0, 0)"));

    WriteRow("full", {"Red", "Blue", "Green", "Yellow", "Purple", "Pink", "Orange"});
    // A stage without a solution gives status 1, so a script can tell it from a solved one without
    // reading the text.
    EXPECT_EQ(Run({"solve", (_dir / "levels/full.json").string()}), 1);
    EXPECT_NE(out.str().find("no winning sequence"), std::string::npos) << out.str();

    // The arguments are well formed and only the file is absent, which makes this 1 and not 2.
    EXPECT_EQ(Run({"solve", (_dir / "levels/missing.json").string()}), 1);
    EXPECT_NE(err.str().find("cannot be read"), std::string::npos);
}

TEST_F(LevelsToolTest, StatsIsATableWithTheRandomWinRate) {
    WriteRow("easy", {"Red", "Red", "Red"});
    // The same stage is listed twice, which gives the level more than one row and a summary row
    // marked "all".
    Write("levels.json", R"({"levels": [{"stages": ["easy", "easy"]}]})");
    EXPECT_EQ(Run({"stats", _dir.string()}), 0) << err.str();
    // Three blocks of one colour win in whatever order they are tapped, so random play reaches
    // 100.0 %.
    EXPECT_NE(out.str().find("| 1 | 1 | easy | big | yes | 3 | 1 | 100.0 % | 5 |"),
              std::string::npos)
        << out.str();
    EXPECT_NE(out.str().find("| 1 | all |"), std::string::npos);
}

// The curve is drawn only from content that loads, to a file that can be written.
TEST_F(LevelsToolTest, StatsDrawsTheCurveOfTheLevelsWithTheirRests) {
    WriteRow("easy", {"Red", "Red", "Red"});
    // Five colours with three blocks each: the stage can be won, but random taps may fill the dock
    // with unlike blocks.
    WriteRow("mixed", {"Red", "Blue", "Green", "Pink", "Orange", "Red", "Blue", "Green", "Pink",
                       "Orange", "Red", "Blue", "Green", "Pink", "Orange"});
    // The easy stage stands both before and after the mixed one, yet the output below must count a
    // single rest.
    Write("levels.json",
          R"({"levels": [{"stages": ["easy"]}, {"stages": ["mixed"]}, {"stages": ["easy"]}]})");
    const std::string png = (_dir / "curve.png").string();
    ASSERT_EQ(Run({"stats", _dir.string(), "--curve", png}), 0) << err.str();
    EXPECT_NE(out.str().find("curve of 3 levels (1 rest) drawn to " + png), std::string::npos)
        << out.str();
    std::ifstream file(png, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), {}};
    // The first four bytes of the PNG signature are enough to tell the format. The escape ends
    // after 89 because P is no hexadecimal digit.
    EXPECT_EQ(bytes.substr(0, 4), "\x89PNG");
    ASSERT_EQ(Run({"stats", "--curve", png, _dir.string()}), 0) << "either order";

    // The flag comes last with no file behind it, which is a fault of the arguments and gives 2.
    EXPECT_EQ(Run({"stats", _dir.string(), "--curve"}), 2);
    EXPECT_NE(err.str().find("--curve needs a file"), std::string::npos);
    // levels.json is a file, so no path below it can be created. The content itself loads, and
    // only the writing fails.
    EXPECT_EQ(Run({"stats", _dir.string(), "--curve", (_dir / "levels.json/curve.png").string()}),
              1);
    EXPECT_NE(err.str().find("could not write"), std::string::npos) << err.str();
    Write("levels.json", R"({"levels": [{"stages": ["missing"]}]})");
    // The picture from the earlier run has to go, or its presence at the end would prove nothing.
    std::filesystem::remove(png);
    EXPECT_EQ(Run({"stats", _dir.string(), "--curve", png}), 1);
    EXPECT_FALSE(std::filesystem::exists(png)) << "no curve of levels that did not load";
}

// A stage made to order is a stage check accepts, and it is the same file each time.
TEST_F(LevelsToolTest, GenerateWritesAStageCheckAcceptsAndReportsItsRate) {
    // The list ends with --out and no value: the first run appends a path, and the later run to
    // the output drops the flag. Twelve blocks of two cells take 24 of the 32 cells in 4x2x4. A
    // rate of 0.8 with a tolerance of 0.2 accepts stages from 0.6 to 1.0.
    const std::vector<std::string> targets = {
        "generate", "--seed",     "5",   "--ship",      "Small", "--resolution",
        "4x2x4",    "--colours",  "3",   "--blocks",    "12",    "--pairs",
        "1",        "--win-rate", "0.8", "--tolerance", "0.2",   "--out"};
    std::vector<std::string> first = targets;
    first.push_back((_dir / "levels/made.json").string());
    ASSERT_EQ(Run(first), 0) << err.str();
    EXPECT_NE(out.str().find("1 of 1 stages made"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("tried and"), std::string::npos);
    EXPECT_NE(out.str().find("kept a second"), std::string::npos);
    Write("levels.json", R"({"levels": [{"stages": ["made"]}]})");
    // The generated stage has to pass the same check as one made by hand, including the rule of
    // threes.
    EXPECT_EQ(Run({"check", _dir.string()}), 0) << err.str();

    // Without --out the stage is the output and the report goes beside it.
    std::vector<std::string> toOutput(targets.begin(), targets.end() - 1);
    ASSERT_EQ(Run(toOutput), 0) << err.str();
    std::ifstream made(_dir / "levels/made.json");
    // Same seed and targets, so the text must equal the saved file to the byte. That holds only
    // while the report stays out of this stream.
    EXPECT_EQ(out.str(), std::string(std::istreambuf_iterator<char>(made), {}));
    EXPECT_NE(err.str().find("1 of 1 stages made"), std::string::npos);

    // The stage's own record makes it again.
    ASSERT_EQ(Run({"generate", "--targets", (_dir / "levels/made.json").string()}), 0) << err.str();
    std::ifstream again(_dir / "levels/made.json");
    // No seed or target was passed this time, so all that is needed to repeat the stage must be
    // stored in the stage file.
    EXPECT_EQ(out.str(), std::string(std::istreambuf_iterator<char>(again), {}));

    // With --count, --out names a folder, which does not exist yet, and the stages are numbered
    // from 1. Six blocks of one colour win in any order, so a rate of 1 can be met.
    ASSERT_EQ(Run({"generate", "--ship", "Small", "--blocks", "6", "--colours", "1", "--win-rate",
                   "1", "--count", "3", "--out", (_dir / "batch").string()}),
              0)
        << err.str();
    for (const char* name : {"gen_1.json", "gen_2.json", "gen_3.json"})
        EXPECT_TRUE(std::filesystem::exists(_dir / "batch" / name)) << name;
}

TEST_F(LevelsToolTest, GenerateRefusesImpossibleTargetsAndBadFlags) {
    struct Case {
        std::vector<std::string> arguments;
        const char* message;
    };
    // Some of these break arithmetic: 2x1x2 has 4 cells where 6 blocks need 12, 10 is no multiple
    // of 3, and 4 colours at three blocks each need 12. The rest are flags that are unknown, lack
    // a value, cannot be read or miss their partner.
    const Case cases[] = {
        {{"generate", "--resolution", "2x1x2", "--blocks", "6", "--colours", "1"},
         "impossible targets: 6 blocks of two cells"},
        {{"generate", "--blocks", "10"}, "impossible targets: 10 blocks cannot come in threes"},
        {{"generate", "--colours", "4", "--blocks", "9"}, "4 colours need at least 12 blocks"},
        {{"generate", "--colors", "4"}, "generate does not know \"--colors\""},
        {{"generate", "--resolution", "6x8"}, "--resolution needs a size such as 6x3x8"},
        {{"generate", "--win-rate", "most"}, "--win-rate needs a value it can read, not \"most\""},
        {{"generate", "--blocks"}, "--blocks needs a value it can read"},
        {{"generate", "--count", "2"}, "several stages need --out FOLDER"},
        {{"generate", "--plan", "plan.json"}, "--plan and --into go together"},
    };
    for (const Case& c : cases) {
        // Targets that cannot be met by counting are refused as bad arguments with 2, before a
        // search begins.
        EXPECT_EQ(Run(c.arguments), 2) << c.message;
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
    }
}

// A plan of levels: every stage made, the levels before the plan kept in levels.json, the plan's
// levels listed after them; a plan with a stage out of reach writes nothing.
TEST_F(LevelsToolTest, GenerateAPlanWritesItsLevelsAfterTheOnesBefore) {
    WriteRow("first", {"Red", "Red", "Red"});
    // The second level names a stage that has no file. The plan starts at level 2 and so replaces
    // it; were it kept, the check further down would fail.
    Write("levels.json", R"({"levels": [{"stages": ["first"]}, {"stages": ["old"]}]})");
    // One set of targets used three times below. Even with the same seed in each, every stage gets
    // a file of its own.
    const std::string small =
        R"({"seed": 3, "ship": "Small", "resolution": [4, 2, 4], "colours": 2, "blocks": 6,)"
        R"( "winRate": 0.9, "tolerance": 0.1})";
    // firstLevel counts from 1, so the plan covers levels 2 and 3. A level with a single stage
    // gives the name l02, while two stages are numbered l03_1 and l03_2.
    Write("plan.json", R"({"firstLevel": 2, "levels": [{"stages": [)" + small + R"(]},)" +
                           R"({"stages": [)" + small + ", " + small + "]}]}");
    ASSERT_EQ(Run({"generate", "--plan", (_dir / "plan.json").string(), "--into", _dir.string()}),
              0)
        << err.str();
    EXPECT_NE(out.str().find("level 3: l03_1"), std::string::npos) << out.str();
    std::ifstream list(_dir / "levels.json");
    // The whole file is compared, layout included: one level to a line, in playing order, with the
    // kept level first.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(list), {}),
              "{\n  \"levels\": [\n    {\"stages\": [\"first\"]},\n    {\"stages\": "
              "[\"l02\"]},\n    {\"stages\": [\"l03_1\", \"l03_2\"]}\n  ]\n}\n");
    EXPECT_EQ(Run({"check", _dir.string()}), 0) << err.str();

    // A rate of 0.5 with a tolerance of 0.01 accepts only 0.49 to 0.51, which no stage this small
    // is expected to meet.
    Write("plan.json", R"({"firstLevel": 2, "levels": [{"stages": [{"ship": "Small",)"
                       R"( "colours": 2, "blocks": 6, "winRate": 0.5, "tolerance": 0.01}]}]})");
    // The plan can be read and its targets are possible by count, so the failed search gives 1 and
    // not 2.
    EXPECT_EQ(Run({"generate", "--plan", (_dir / "plan.json").string(), "--into", _dir.string()}),
              1);
    // The message gives both the place in the plan, counted from 0, and the name the stage would
    // have had.
    EXPECT_NE(err.str().find("plan.json: levels[0].stages[0] (l02): no stage met the targets"),
              std::string::npos)
        << err.str();
    EXPECT_NE(err.str().find("nothing written"), std::string::npos);
    std::ifstream unchanged(_dir / "levels.json");
    // The failed plan ends at level 2 and would have dropped level 3, so finding l03_2 shows that
    // the earlier list is still in place.
    EXPECT_NE(std::string(std::istreambuf_iterator<char>(unchanged), {}).find("l03_2"),
              std::string::npos);
}

TEST_F(LevelsToolTest, BadArgumentsExitWithTwo) {
    // No command, an unknown one, a missing operand and one operand too many. The first entry
    // spells out its type because the loop cannot deduce one from a bare pair of braces.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{}, {"frobnicate"}, {"solve"}, {"check", "a", "b"}}) {
        EXPECT_EQ(Run(arguments), 2);
        EXPECT_NE(err.str().find("usage:"), std::string::npos);
    }
    // Help that was asked for is a success and goes to the output; the usage after a mistake goes
    // to the errors.
    EXPECT_EQ(Run({"--help"}), 0);
    EXPECT_NE(out.str().find("zorvik-levels check"), std::string::npos);
}

}  // namespace
}  // namespace zorvik
