// Saving stages as the editor does: a shipped stage loaded into a grid and saved unchanged is the
// same file to the byte; a stage the game would refuse is never written; writing is atomic.

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/puzzle/stage_file.h"
#include "game/puzzle/stage_save.h"
#include "game/util/atomic_file.h"
#include "tests/game/puzzle/puzzle_fixture.h"

namespace zorvik::test {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps line endings as they are, which a comparison to the byte needs. A file that
// can't be opened gives an empty string, the same as an empty file.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Adds a scratch folder to the scene fixture. The folder is wiped before and after each test, so a
// test may look at its whole content.
class StageSaveTest : public SceneTest {
protected:
    StageSaveTest() {
        fs::remove_all(_folder);
        fs::create_directories(_folder);
    }
    ~StageSaveTest() override { fs::remove_all(_folder); }

    fs::path Folder() const { return _folder; }

private:
    // The process id keeps test processes running side by side out of each other's folder. As a
    // member initializer this is set before the constructor's body uses it.
    fs::path _folder =
        fs::temp_directory_path() / ("zorvik_stage_save_" + std::to_string(long(::getpid())));
};

// Runs each shipped stage through the editor's route: Load, a grid, OnInspectorInit,
// SaveLevelData, Save. Any change in the way Write formats a stage fails here until the shipped
// files are written anew.
TEST_F(StageSaveTest, AnUnchangedShippedStageSavesToTheSameBytes) {
    int stages = 0;
    for (const auto& entry :
         fs::directory_iterator(fs::path(ZORVIK_SOURCE_DIR) / "content/levels")) {
        if (entry.path().extension() != ".json") continue;
        ++stages;
        const StageFile::Result read = StageFile::Load(entry.path());
        ASSERT_TRUE(read.Ok()) << read.problems.Summary();
        GridController& grid = MakeGrid(read.data);
        grid.OnInspectorInit();
        grid.SaveLevelData();
        const fs::path copy = Folder() / entry.path().filename();
        // An empty string means success; otherwise the returned text is the problem.
        ASSERT_EQ(StageSave::Save(*grid.levelData, copy), "");
        EXPECT_EQ(ReadAll(copy), ReadAll(entry.path())) << entry.path().filename();
    }
    // Guards against a loop that finds no stages and so passes without having compared anything.
    EXPECT_GT(stages, 40);
}

TEST_F(StageSaveTest, AStageTheGameWouldRefuseIsNotWrittenAndTheProblemIsNamed) {
    // A null `problem` marks the row whose fault is made by editing in the loop below. In the
    // others the stage is wrong from the start: a spawner at z 0 hands out at z 1, where the red
    // block lies, and one at z 3 would hand out at z 4, beyond a box 4 deep.
    const struct {
        const char* name;
        GridLevelDataPtr stage;
        const char* problem;
    } rows[] = {
        {"nothing to take", Stage({4, 1, 4}).Static({0, 0, 0}),
         "gridBlocks: the stage has no Playable block and no spawner with colours to spawn"},
        {"a spawn cell on a block",
         Stage({4, 1, 4}).Playable(Red, {0, 0, 1}, {0, 0, 2}).Spawner({0, 0, 0}, {1, 0, 0}, {Red}),
         "gridBlocks[1].spawnPos1: spawn cell (0, 0, 1) lies on gridBlocks[0]"},
        {"a spawn cell outside the box",
         Stage({4, 1, 4}).Playable(Red, {0, 0, 0}, {1, 0, 0}).Spawner({0, 0, 3}, {1, 0, 3}, {}),
         "gridBlocks[1].spawnPos1: cell (0, 0, 4) lies outside the box 4 x 1 x 4"},
        {"a partner removed",
         Stage({4, 1, 4})
             .Playable(Red, {0, 0, 0}, {1, 0, 0})
             .Playable(Red, {0, 0, 1}, {1, 0, 1})
             .Connect(0, 1),
         nullptr},
        {"a connected spawner",
         Stage({4, 1, 4})
             .Playable(Red, {0, 0, 0}, {1, 0, 0})
             .Spawner({0, 0, 2}, {1, 0, 2}, {Red})
             .Connect(0, 1),
         "gridBlocks[1].isConnected: only Playable blocks can be connected"},
    };
    for (const auto& row : rows) {
        GridController& grid = MakeGrid(row.stage);
        std::string expected = row.problem ? row.problem : "";
        // Taking out the second block of the pair by a click leaves the first one connected to (0,
        // 0, 1), where no block starts any more.
        if (!row.problem) {
            grid.Remove();
            grid.OnClickedTile({0, 0, 1});
            expected = "gridBlocks[0].connectedBlockPos: no block has its first tile at (0, 0, 1)";
        }
        grid.SaveLevelData();
        EXPECT_EQ(StageSave::Problem(*grid.levelData), expected) << row.name;
        const fs::path file = Folder() / "stage.json";
        { std::ofstream(file) << "the old file"; }
        // Save has to refuse with the same words as Problem and before it touches the file, so the
        // old text must still be there afterwards.
        EXPECT_EQ(StageSave::Save(*grid.levelData, file), expected) << row.name;
        EXPECT_EQ(ReadAll(file), "the old file") << row.name;
    }
}

TEST_F(StageSaveTest, ASavedStageReadsBackAsItWasEdited) {
    GridController& grid = MakeGrid(Stage({3, 2, 3}).Playable(Red, {0, 0, 0}, {1, 0, 0}));
    grid.Add();
    grid.tileColor = Red;
    // Two clicks make one block: the first pair of cells gives a block along x on the floor, the
    // second a block along z on the upper layer. With the one from the start that makes three.
    for (const Int3& cell : {Int3{0, 0, 1}, Int3{1, 0, 1}, Int3{0, 1, 0}, Int3{0, 1, 1}})
        grid.OnClickedTile(cell);
    grid.SaveLevelData();
    const fs::path file = Folder() / "made.json";
    ASSERT_EQ(StageSave::Save(*grid.levelData, file), "");
    const StageFile::Result read = StageFile::Load(file);
    ASSERT_TRUE(read.Ok()) << read.problems.Summary();
    EXPECT_EQ(StageFile::Write(*read.data), ReadAll(file));
    ASSERT_EQ(read.data->gridBlocks.size(), 3u);
    EXPECT_EQ(read.data->gridBlocks[2]->tiles[1].position, (Int3{0, 1, 1}));
    for (const auto& entry : fs::directory_iterator(Folder()))
        EXPECT_EQ(entry.path().filename(), "made.json") << "no temporary file is left behind";
}

TEST_F(StageSaveTest, AFailedWriteLeavesWhatWasThere) {
    // The target is a folder with something in it, which a write must neither replace nor empty.
    const fs::path folder = Folder() / "taken";
    fs::create_directories(folder / "inside");
    EXPECT_EQ(WriteFileAtomically(folder, "text"), folder.string() + " is a folder, not a file");
    EXPECT_TRUE(fs::is_directory(folder / "inside"));

    const fs::path missing = Folder() / "no such folder" / "stage.json";
    const std::string problem = WriteFileAtomically(missing, "text");
    EXPECT_NE(problem.find("cannot create"), std::string::npos) << problem;
    // A missing parent folder is reported and not created.
    EXPECT_FALSE(fs::exists(missing.parent_path()));

    const fs::path file = Folder() / "kept.json";
    ASSERT_EQ(WriteFileAtomically(file, "first"), "");
    // Sets rights that differ from what a new file would usually get. A file swapped in by
    // renaming brings its own rights along, so they have to be carried over from the old one for
    // the check below to hold.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_EQ(WriteFileAtomically(file, "second, longer"), "");
    EXPECT_EQ(ReadAll(file), "second, longer");
    EXPECT_EQ(fs::status(file).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

}  // namespace
}  // namespace zorvik::test
