// The editor script: lines it cannot read are refused with their number before anything runs; the
// commands drive the same operations as the panel and the mouse, and say what they did.

#include <sstream>

#include "app/editor/editor_script.h"
#include "app/editor/orbit_camera.h"
#include "engine/render/camera.h"
#include "tests/editor/editor_fixture.h"

namespace zorvik::test {
namespace {

TEST(EditorScriptTest, LinesItCannotReadAreRefusedWithTheirNumber) {
    const struct {
        const char* text;
        const char* error;
    } rows[] = {
        {"action add\nclick 1 2\n", "s.txt:2: click takes a cell: X Y Z"},
        {"# a comment\n\nfly away", "s.txt:3: unknown command 'fly'"},
        {"action build", "s.txt:1: action takes none, add, remove, edit, connect or disconnect"},
        {"color red", "s.txt:1: color takes a colour name"},
        {"kind Domino", "s.txt:1: kind takes Playable, Spawner or Static"},
        {"spawn move 1", "s.txt:1: spawn takes add COLOUR, remove N or move FROM TO"},
        {"click 1 x 2", "s.txt:1: click takes a cell: X Y Z"},
        {"view 10 40", "s.txt:1: view takes YAW PITCH DISTANCE"},
        {"save now", "s.txt:1: save takes nothing or draft"},
        {"layer top", "s.txt:1: layer takes all or N"},
    };
    for (const auto& row : rows) {
        std::string error;
        EXPECT_FALSE(EditorScript::Parse(row.text, "s.txt", &error)) << row.text;
        EXPECT_EQ(error, row.error);
    }
    // The counterpart to the rows: a trailing comment and an empty line are no errors. Parsing
    // does not carry anything out, so the script is not done until Run has gone through it.
    std::string error;
    const auto good =
        EditorScript::Parse("action add  # the next block\nclick 0 0 0\n\n", "s.txt", &error);
    ASSERT_TRUE(good) << error;
    EXPECT_FALSE(good->IsDone());
}

class EditorScriptRunTest : public EditorTest {};

TEST_F(EditorScriptRunTest, CommandsDoWhatThePanelWouldAndSaySo) {
    LogCapture log;  // the grid logs the refused block too
    Open(Rainbow(3));
    std::string error;
    // The click on (6, 0, 0) is refused, so the Red block has to be started over at (4, 0, 0). The
    // edit turns it Blue and the undo turns it back, which is why the counts below show Red 2 and
    // Blue 1.
    std::optional<EditorScript> script = EditorScript::Parse(
        "action add\ncolor Red\nclick 4 0 0\nclick 6 0 0\n"  // not neighbours
        "click 4 0 0\nclick 5 0 0\n"
        "action edit\nclick 5 0 0\ncolor Blue\nundo\n"
        "print counts\nverdict\nsave\nsave draft\n",
        "s.txt", &error);
    ASSERT_TRUE(script) << error;
    std::ostringstream out;
    script->Run(built, *scene, out);
    EXPECT_TRUE(script->IsDone());
    // The failure sticks: the draft saved afterwards succeeds, yet the run still counts as failed.
    EXPECT_TRUE(script->HasFailed()) << "the first save was refused";
    // The whole output is compared, so the order of the messages matters as well as their wording.
    // Four blocks with no three alike all stay in the dock.
    EXPECT_EQ(out.str(),
              "Tile cannot be created (tiles should be adjacent)\n"
              "Blocks per colour: G: 1   R: 2   B: 1   Y: 0   P: 0   P: 0   O: 0   G: 0   D: 0   \n"
              "Winnable\n"
              "Random play wins 100.0 % of 1000 games\n"
              "Least free dock slots on the best path: 3\n"
              "Not saved: Green 1, Red 2 and Blue 1 are not multiples of 3, and zorvik-levels "
              "check refuses a stage until every colour comes in threes. Save it as a draft to "
              "keep it as it is.\n"
              "Saved a draft to " +
                  (folder / "stage.json").string() +
                  ": Green 1, Red 2 and Blue 1 are not multiples of 3, so zorvik-levels check "
                  "refuses the stage until every colour comes in threes.\n");
    EXPECT_EQ(Grid().GetBlockAtPosition({4, 0, 0})->tileColor, TileColor::Red);
    // Three blocks from Rainbow(3) and the one added; the refused pair of clicks left nothing
    // behind.
    EXPECT_EQ(StageFile::Load(folder / "stage.json").data->gridBlocks.size(), 4u);
}

TEST_F(EditorScriptRunTest, PickClicksWhereThePixelLooksAndARefusedSaveFailsTheRun) {
    Open(Rainbow(3));
    std::string error;
    // The view runs as a script of its own, because the pixel worked out below is right only once
    // the camera stands where the picks will find it.
    std::optional<EditorScript> view = EditorScript::Parse("view 30 70 12\n", "s.txt", &error);
    ASSERT_TRUE(view) << error;
    std::ostringstream out;
    view->Run(built, *scene, out);
    // The top of the red block's first cell, as a pixel of a screenshot (from the top left).
    const Vec3 top =
        built.camera->WorldToScreenPoint(Grid().transform.Position() + Vec3{1.5f, 1.0f, 0.5f});
    // The camera counts y from the bottom and a screenshot from the top, so y is turned over. With
    // a height of 600, a point at 200.4 becomes 600 - 1 - 200 = 399.
    const int x = int(top.x), y = Screen::Height() - 1 - int(top.y);
    const std::string pick = "pick " + std::to_string(x) + " " + std::to_string(y);
    // The pick near the corner hits nothing and removes nothing. The second pick takes the Red
    // block and the two clicks take Green and Blue, so the save meets an empty grid.
    std::optional<EditorScript> script = EditorScript::Parse(
        "action remove\npick 3 3\n" + pick + "\nclick 0 0 0\nclick 2 0 0\nsave\n", "s.txt", &error);
    ASSERT_TRUE(script) << error;
    script->Run(built, *scene, out);
    EXPECT_NE(out.str().find("pick 3 3: no cell\n"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find(pick + ": cell (1, 0, 0)\n"), std::string::npos) << out.str();
    EXPECT_TRUE(Grid().gridBlocks.empty());
    EXPECT_NE(out.str().find("Not saved: there is no block to tap"), std::string::npos)
        << out.str();
    EXPECT_TRUE(script->HasFailed());
    EXPECT_FALSE(std::filesystem::exists(folder / "stage.json"));
}

}  // namespace
}  // namespace zorvik::test
