// Stage files: every field read back as written, and one clear error for each kind of mistake.

#include "game/puzzle/stage_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/puzzle/level_list.h"
#include "game/puzzle/stage_targets.h"
#include "tests/game/puzzle/puzzle_fixture.h"

namespace zorvik::test {
namespace {

// A stage of one box 4 x 2 x 4 with `blocks` (JSON objects, comma separated) in it.
std::string StageText(const std::string& blocks, const std::string& extra = "") {
    // Whatever is passed as `extra` lands between "resolution" and "gridBlocks", so it has to be
    // whole fields that end in their own comma, as in `"generator": {...}, `. Left empty, it adds
    // nothing and the text is still valid JSON.
    return R"({"shipType": "Small", "resolution": [4, 2, 4], )" + extra + R"("gridBlocks": [)" +
           blocks + "]}";
}

// Parses a stage that uses many fields at once, checks the values, then writes the stage and
// parses it again. Comparing the second written text with the first covers fields that have no
// expectation of their own here: one lost or changed on the way through Parse would show up as a
// difference.
TEST(StageFileTest, EveryFieldRoundTrips) {
    // The blocks are laid out so that they don't collide. The first spawner stands at z 0 and
    // leaves out its spawn cells, so they fall one step further along z, at (2, 0, 1) and (3, 0,
    // 1), which stay free. The second stands at z 3, the last row of a box 4 deep, where that rule
    // would give z 4, outside the box, so its cells have to be written out.
    const std::string text = R"({
        "shipType": "Small", "showTapTutorial": true, "showTutorialText": true,
        "tutorialText": "Tap \"a\" block", "resolution": [4, 2, 4],
        "gridBlocks": [
            {"type": "Playable", "tileColor": "Red", "tiles": [[0, 0, 0], [1, 0, 0]], "isBoxed": true},
            {"type": "Playable", "tileColor": "Blue", "tiles": [[0, 0, 1], [1, 0, 1]],
             "isConnected": true, "connectedBlockPos": [0, 0, 2]},
            {"type": "Playable", "tileColor": "Pink", "tiles": [[0, 0, 2], [1, 0, 2]],
             "isConnected": true, "isConnector": true, "connectedBlockPos": [0, 0, 1]},
            {"type": "Spawner", "tiles": [[2, 0, 0], [3, 0, 0]], "spawnList": ["Green", "DarkGray"]},
            {"type": "Spawner", "tiles": [[3, 1, 3], [2, 1, 3]], "spawnPos1": [3, 1, 1],
             "spawnPos2": [2, 1, 1], "spawnList": []},
            {"type": "Static", "tileColor": "Gray", "tiles": [[3, 0, 3]]},
            {"type": "Playable", "tileColor": "Orange", "tiles": [[2, 1, 2], [3, 1, 2]], "isSpawned": true}
        ]})";
    // The path given to Parse does more than label the errors: the stage takes its name from the
    // file name without folder and extension, so "levels/round_trip.json" becomes "round_trip".
    const StageFile::Result first = StageFile::Parse(text, "levels/round_trip.json");
    // Without a stage there is nothing to dereference below, so this has to be an ASSERT; the
    // summary in the message tells which field was refused.
    ASSERT_TRUE(first.Ok()) << first.problems.Summary();
    const GridLevelData& data = *first.data;
    EXPECT_EQ(data.name, "round_trip");
    EXPECT_EQ(data.shipType, GridLevelData::ShipType::Small);
    EXPECT_TRUE(data.showTapTutorial && data.showTutorialText);
    EXPECT_EQ(data.tutorialText, "Tap \"a\" block");
    ASSERT_EQ(data.gridBlocks.size(), 7u);
    EXPECT_TRUE(data.gridBlocks[0]->isBoxed);
    EXPECT_TRUE(data.gridBlocks[2]->isConnector);
    EXPECT_EQ(data.gridBlocks[3]->spawnPos1, (Int3{2, 0, 1})) << "by the rule when left out";
    EXPECT_EQ(data.gridBlocks[3]->spawnList, (std::vector<TileColor>{Green, TileColor::DarkGray}));
    EXPECT_EQ(data.gridBlocks[4]->spawnPos2, (Int3{2, 1, 1})) << "as written when given";
    EXPECT_TRUE(data.gridBlocks[6]->isSpawned);

    const std::string written = StageFile::Write(data);
    const StageFile::Result second = StageFile::Parse(written, "levels/round_trip.json");
    ASSERT_TRUE(second.Ok()) << second.problems.Summary() << "\n" << written;
    // The first text can't be compared with the written one, since its layout and spacing were
    // typed by hand. Written text against written text is the fair comparison.
    EXPECT_EQ(StageFile::Write(*second.data), written);
    // (2, 0, 1) is what the rule gives for the spawner at (2, 0, 0), so Write leaves it out. (3,
    // 1, 1) is two steps from its spawner at (3, 1, 3), not one, so the next line expects it in
    // the text.
    EXPECT_EQ(written.find("spawnPos1\": [2, 0, 1]"), std::string::npos) << "defaults stay out";
    EXPECT_NE(written.find("spawnPos1\": [3, 1, 1]"), std::string::npos);
}

// Each row breaks a valid stage in one place and expects exactly one error. Several rows would
// tempt a careless parser into a second one: with the only Playable block refused for its colour,
// the stage also has nothing to take, yet only the colour is to be reported.
TEST(StageFileTest, EachMistakeGivesOneErrorWithFileAndFieldPath) {
    // A correct block for rows that need a second one. Placed first it is gridBlocks[0] and fills
    // (0, 0, 0) and (1, 0, 0), so the mistake that follows is found at gridBlocks[1].
    const std::string red =
        R"({"type": "Playable", "tileColor": "Red", "tiles": [[0, 0, 0], [1, 0, 0]]})";
    // `path` has to equal the error's path exactly, while `message` needs to be just a part of the
    // error's text. `what` only names the row when an expectation fails.
    struct Case {
        const char* what;
        std::string text;
        const char* path;
        const char* message;
    };
    // Some rows turn on small numbers. Tiles (0, 0, 0) and (1, 0, 1) differ on two axes, so they
    // touch at an edge only and are no neighbours. In a box 4 wide x runs from 0 to 3, so a tile
    // at x 4 is outside. A spawner at z 3 without spawn cells gets them at z 4, outside too. In
    // the one-sided connection the second block points at the red one, which exists but has no
    // link of its own, so the error belongs to the second block.
    const Case cases[] = {
        {"malformed JSON", "{\"shipType\": \"Big\",\n \"resolution\": [4, 2, 4],,}", "", "line 2"},
        {"unknown colour",
         StageText(R"({"type": "Playable", "tileColor": "Teal", "tiles": [[0, 0, 0], [1, 0, 0]]})"),
         "gridBlocks[0].tileColor", "unknown colour \"Teal\""},
        {"unknown type", StageText(R"({"type": "Wall", "tiles": [[0, 0, 0]]})"),
         "gridBlocks[0].type", "unknown block type"},
        {"three tiles",
         StageText(
             red +
             R"(, {"type": "Playable", "tileColor": "Red", "tiles": [[0, 0, 1], [1, 0, 1], [2, 0, 1]]})"),
         "gridBlocks[1].tiles", "has 2 tiles, not 3"},
        {"a static block of two",
         StageText(R"({"type": "Static", "tileColor": "Gray", "tiles": [[0, 0, 0], [1, 0, 0]]})"),
         "gridBlocks[0].tiles", "has 1 tile, not 2"},
        {"tiles apart",
         StageText(R"({"type": "Playable", "tileColor": "Red", "tiles": [[0, 0, 0], [1, 0, 1]]})"),
         "gridBlocks[0].tiles", "are not neighbours"},
        {"a cell outside",
         StageText(R"({"type": "Playable", "tileColor": "Red", "tiles": [[3, 0, 0], [4, 0, 0]]})"),
         "gridBlocks[0].tiles[1]", "outside the box 4 x 2 x 4"},
        {"a spawn cell outside",
         StageText(R"({"type": "Spawner", "tiles": [[0, 0, 3], [1, 0, 3]], "spawnList": ["Red"]})"),
         "gridBlocks[0].spawnPos1", "outside the box"},
        {"a spawn cell on a block",
         StageText(
             red +
             R"(, {"type": "Spawner", "tiles": [[0, 0, 1], [1, 0, 1]], "spawnPos1": [0, 0, 0], "spawnPos2": [1, 0, 0]})"),
         "gridBlocks[1].spawnPos1", "lies on gridBlocks[0]"},
        {"a connection to nothing",
         StageText(
             R"({"type": "Playable", "tileColor": "Red", "tiles": [[0, 0, 0], [1, 0, 0]], "isConnected": true, "connectedBlockPos": [2, 0, 2]})"),
         "gridBlocks[0].connectedBlockPos", "no block has its first tile at (2, 0, 2)"},
        {"a one-sided connection",
         StageText(
             red +
             R"(, {"type": "Playable", "tileColor": "Red", "tiles": [[0, 0, 1], [1, 0, 1]], "isConnected": true, "isConnector": true, "connectedBlockPos": [0, 0, 0]})"),
         "gridBlocks[1].connectedBlockPos", "not connected back"},
        {"a misspelt field",
         StageText(
             R"({"type": "Playable", "tileColor": "Red", "tiles": [[0, 0, 0], [1, 0, 0]], "isBoxd": true})"),
         "gridBlocks[0].isBoxd", "unknown field"},
        {"nothing to take",
         StageText(R"({"type": "Static", "tileColor": "Gray", "tiles": [[0, 0, 0]]})"),
         "gridBlocks", "no Playable block"},
        {"a box too big", R"({"resolution": [4, 40, 4], "gridBlocks": []})", "resolution[1]",
         "from 1 to 16"},
        {"a generator record that is no object", StageText(red, R"("generator": [1, 2], )"),
         "generator", "expected an object"},
        {"a misspelt generator field", StageText(red, R"("generator": {"colors": 4}, )"),
         "generator.colors", "is not a known field"},
        {"a generator count out of range",
         StageText(red, R"("generator": {"blocks": 99999999999}, )"), "generator.blocks",
         "out of range"},
        {"a negative generator count", StageText(red, R"("generator": {"pairs": -1}, )"),
         "generator.pairs", "from 0 to"},
        {"a win rate above one", StageText(red, R"("generator": {"winRate": 1.5}, )"),
         "generator.winRate", "from 0 to 1"},
        {"a ship nobody builds", StageText(red, R"("generator": {"ship": "Raft"}, )"),
         "generator.ship", "Small or Big"},
    };
    for (const Case& c : cases) {
        const StageFile::Result result = StageFile::Parse(c.text, "levels/broken.json");
        EXPECT_FALSE(result.Ok()) << c.what;
        // Where two cells are wrong for the same reason, as when both spawn cells lie on the red
        // block, one error is still expected, at spawnPos1. An ASSERT is needed because the next
        // line takes the first element.
        ASSERT_EQ(result.problems.Errors().size(), 1u) << c.what;
        const auto& error = result.problems.Errors()[0];
        EXPECT_EQ(error.file, "levels/broken.json") << c.what;
        EXPECT_EQ(error.path, c.path) << c.what;
        EXPECT_NE(error.message.find(c.message), std::string::npos)
            << c.what << ": " << error.message;
    }
}

// The generator's record of its targets is the game's to keep, not to use: it survives a load and
// a save unchanged, whatever the layout around it.
TEST(StageFileTest, TheGeneratorRecordIsKeptThroughALoadAndASave) {
    // This text is searched for in the written file as it stands, so its field order, spacing and
    // number format have to be those Write uses. A field added to the record, or moved, means
    // changing this string as well.
    const std::string record =
        R"({"seed": 4101, "ship": "Small", "resolution": [4, 2, 4], "layers": 2, "colours": 1,)"
        R"( "blocks": 3, "spawners": 0, "spawnerBlocks": 3, "boxed": 0, "pairs": 0,)"
        R"( "statics": 0, "winRate": 0.35, "tolerance": 0.05})";
    // Three red blocks agree with the record's 3 blocks and 1 colour. The record goes in through
    // `extra`, which is why a comma and a space are added after it.
    const std::string text = StageText(
        R"({"type": "Playable", "tileColor": "Red", "tiles": [[0, 0, 0], [1, 0, 0]]},
           {"type": "Playable", "tileColor": "Red", "tiles": [[0, 0, 1], [1, 0, 1]]},
           {"type": "Playable", "tileColor": "Red", "tiles": [[0, 0, 2], [1, 0, 2]]})",
        R"("generator": )" + record + ", ");
    const StageFile::Result read = StageFile::Parse(text, "levels/made.json");
    ASSERT_TRUE(read.Ok()) << read.problems.Summary();
    ASSERT_TRUE(read.data->generator);
    EXPECT_EQ(read.data->generator->seed, 4101);
    EXPECT_EQ(read.data->generator->ship, GridLevelData::ShipType::Small);
    EXPECT_DOUBLE_EQ(read.data->generator->winRate, 0.35);

    const std::string written = StageFile::Write(*read.data);
    EXPECT_NE(written.find("\"generator\": " + record), std::string::npos) << written;
    const StageFile::Result again = StageFile::Parse(written, "levels/made.json");
    ASSERT_TRUE(again.Ok()) << again.problems.Summary();
    // The text check above covers what was written; this one covers what comes back, comparing the
    // whole record and not just the three fields read out earlier.
    EXPECT_EQ(*again.data->generator, *read.data->generator);

    // A stage without a record has to stay without one: Parse leaves `generator` unset rather than
    // filled with defaults, and Write then doesn't mention it.
    const StageFile::Result plain = StageFile::Parse(StageText(R"({"type": "Playable",
        "tileColor": "Red", "tiles": [[0, 0, 0], [1, 0, 0]]})"),
                                                     "levels/plain.json");
    ASSERT_TRUE(plain.Ok());
    EXPECT_FALSE(plain.data->generator);
    EXPECT_EQ(StageFile::Write(*plain.data).find("generator"), std::string::npos);
}

// An overlap is a warning, not an error, so the stage still loads. The block that comes first in
// the file keeps the cell: blue shares (1, 0, 0) with red and goes, though its other tile is free.
TEST(StageFileTest, AnOverlappingBlockIsDroppedWithAWarningNamingIt) {
    const std::string text = StageText(
        R"({"type": "Playable", "tileColor": "Red", "tiles": [[0, 0, 0], [1, 0, 0]]},
           {"type": "Playable", "tileColor": "Blue", "tiles": [[1, 0, 1], [1, 0, 0]]},
           {"type": "Playable", "tileColor": "Green", "tiles": [[2, 0, 0], [3, 0, 0]]})");
    const StageFile::Result result = StageFile::Parse(text, "levels/overlap.json");
    ASSERT_TRUE(result.Ok()) << result.problems.Summary();
    ASSERT_EQ(result.data->gridBlocks.size(), 2u);
    // Green moves up from index 2 to 1 once blue is gone, while the warning below still speaks of
    // gridBlocks[1], the place blue has in the file. Indexes in problems are those of the text,
    // not of the loaded list.
    EXPECT_EQ(result.data->gridBlocks[1]->tileColor, Green);
    ASSERT_EQ(result.problems.Warnings().size(), 1u);
    const auto& warning = result.problems.Warnings()[0];
    EXPECT_EQ(warning.ToString(),
              "levels/overlap.json: gridBlocks[1]: overlaps gridBlocks[0] at (1, 0, 0); the block "
              "is dropped");
}

// Gives each test a folder of its own with an empty "levels" folder in it, the layout
// LevelList::Load reads: levels.json at the top and one file for each stage below.
class LevelListTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the folder's name, so two tests of this fixture don't share
        // files.
        _dir =
            std::filesystem::temp_directory_path() /
            ("zorvik-levels-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run may have left, since TearDown doesn't run then; a stale
        // levels.json would spoil the test that expects none.
        std::filesystem::remove_all(_dir);
        std::filesystem::create_directories(_dir / "levels");
    }
    void TearDown() override { std::filesystem::remove_all(_dir); }
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // Load reads it. Folders are not created here: a name may go into "levels" because SetUp made
    // it.
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(_dir / name) << text;
    }
    std::filesystem::path _dir;
};

TEST_F(LevelListTest, ALevelWithABrokenStageIsLeftOutAndTheRestLoad) {
    Write(
        "levels/good.json",
        StageText(R"({"type": "Playable", "tileColor": "Red", "tiles": [[0, 0, 0], [1, 0, 0]]})"));
    Write("levels/bad.json",
          StageText(
              R"({"type": "Playable", "tileColor": "Mauve", "tiles": [[0, 0, 0], [1, 0, 0]]})"));
    // Of the four levels, index 1 has one bad stage among two and index 2 names a path outside the
    // folder. Both are dropped whole, which leaves 0 and 3.
    Write("levels.json", R"({"levels": [{"stages": ["good"]}, {"stages": ["good", "bad"]},
                                         {"stages": ["../good"]}, {"stages": ["good", "good"]}]})");
    // Has to exist before Load runs, or the line about the level left out would not be captured.
    LogCapture log;
    const LevelList::Result result = LevelList::Load(_dir);
    ASSERT_EQ(result.levels.size(), 2u);
    // Ties a loaded level to its place in the list: result.levels[1] is the list's entry 3.
    EXPECT_EQ(result.listIndex, (std::vector<int>{0, 3}));
    EXPECT_EQ(result.levels[1].stages.size(), 2u);
    EXPECT_EQ(result.levels[1].stages[0], result.levels[1].stages[1])
        << "a shared stage is read once";
    ASSERT_EQ(result.problems.Errors().size(), 2u);
    EXPECT_NE(result.problems.Errors()[0].ToString().find("bad.json: gridBlocks[0].tileColor"),
              std::string::npos);
    // The mistake is in the list and not in a stage file, so the path points at the list's entry,
    // unlike the error for bad.json.
    EXPECT_EQ(result.problems.Errors()[1].path, "levels[2].stages[0]")
        << "no path leaves the folder";
    EXPECT_TRUE(log.Contains("levels[1]: is left out"));

    // Numbered() puts the gaps back: entries 1 and 2 are present with no stages, so a level's
    // number doesn't shift when one before it fails to load.
    const auto numbered = result.Numbered();
    ASSERT_EQ(numbered.size(), 4u) << "every listed level keeps its number";
    EXPECT_EQ(numbered[0].stages.size(), 1u);
    EXPECT_TRUE(numbered[1].stages.empty());
    EXPECT_TRUE(numbered[2].stages.empty());
    EXPECT_EQ(numbered[3].stages, result.levels[1].stages);
}

TEST_F(LevelListTest, AMissingOrBrokenListLoadsNothing) {
    // SetUp writes no levels.json, so this call meets a missing list. It has to come before the
    // Write below.
    EXPECT_TRUE(LevelList::Load(_dir, false).levels.empty());
    Write("levels.json", "[1, 2");
    const LevelList::Result result = LevelList::Load(_dir, false);
    EXPECT_TRUE(result.levels.empty());
    ASSERT_EQ(result.problems.Errors().size(), 1u);
    EXPECT_NE(result.problems.Errors()[0].message.find("not valid JSON"), std::string::npos);
}

}  // namespace
}  // namespace zorvik::test
