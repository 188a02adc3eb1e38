// The level editor as a designer runs it: `zorvik --editor` driven by a script, headless, edits a
// shipped stage and makes a new one that `zorvik-levels check` accepts and the game plays; a file
// that does not parse opens nothing; changes not saved are kept beside the stage for the next
// open when a quit signal or a kill ends the editor; and the editor's window, drawn offscreen
// with a block selected, shows the selection where a designer looks.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/e2e/png_probe.h"
#include "tests/e2e/run_zorvik.h"

namespace zorvik::e2e {
namespace {

namespace fs = std::filesystem;

const fs::path kContent = fs::path(ZORVIK_SOURCE_DIR) / "content";

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void Write(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// A copy of the shipped content to edit.
fs::path CopyContent(const TempDir& dir) {
    const fs::path content = fs::path(dir.Path()) / "content";
    fs::copy(kContent, content, fs::copy_options::recursive);
    return content;
}

RunResult Edit(const fs::path& stage, const std::string& script, const TempDir& dir,
               std::vector<std::string> more = {}) {
    const fs::path file = fs::path(dir.Path()) / "script.txt";
    Write(file, script);
    std::vector<std::string> arguments{"--headless", "--editor", stage.string(), "--editor-script",
                                       file.string()};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return RunZorvik(arguments);
}

// A new 4 x 2 x 4 stage with every kind of block: a spawner of three greens, three reds of which
// two are a pair, three blues (one boxed), three yellows on the upper layer and a static block.
const char* kNewStage = R"(
action add
kind Spawner
spawn add Green
spawn add Blue
spawn add Green
spawn move 2 3
spawn add Green
spawn remove 3
click 0 0 0
click 1 0 0
kind Static
color Gray
click 0 1 0
kind Playable
color Red
click 2 0 0
click 3 0 0
click 2 0 1
click 3 0 1
click 2 0 2
click 3 0 2
color Blue
boxed on
click 0 0 2
click 1 0 2
boxed off
click 0 0 3
click 1 0 3
click 2 0 3
click 3 0 3
color Yellow
click 1 1 1
click 2 1 1
click 1 1 2
click 2 1 2
click 1 1 3
click 2 1 3
click 0 1 3  # a fourth yellow: one too many
click 0 1 2
action remove
click 0 1 2
action connect
click 2 0 0
click 3 0 1
action connect
click 2 0 2
click 2 0 2  # the same block twice: nothing
print grid
print counts
verdict
save
)";

TEST(EditorE2eTest, AStageMadeAndAStageEditedPassTheCheckAndPlay) {
    const TempDir dir;
    const fs::path content = CopyContent(dir);

    const fs::path made = content / "levels" / "made.json";
    const RunResult create = Edit(made, kNewStage, dir, {"--size", "4x2x4"});
    ASSERT_EQ(create.exitCode, 0) << create.err;
    EXPECT_NE(create.out.find("Blocks per colour: G: 3   R: 3   B: 3   Y: 3   P: 0"),
              std::string::npos)
        << create.out;
    EXPECT_NE(create.out.find("\nWinnable\n"), std::string::npos) << create.out;
    EXPECT_NE(create.out.find("Saved " + made.string()), std::string::npos) << create.out;
    const std::string stage = ReadAll(made);
    EXPECT_NE(stage.find(R"("spawnList": ["Green", "Green", "Green"])"), std::string::npos)
        << stage;
    EXPECT_NE(stage.find(R"("isBoxed": true)"), std::string::npos) << stage;
    EXPECT_NE(stage.find(R"("isConnector": true)"), std::string::npos) << stage;

    // Every purple of the first stage turned pink, one of them through undo and redo.
    const RunResult edit = Edit(content / "levels" / "l01.json",
                                "action edit\nclick 1 0 1\ncolor Pink\nclick 0 0 1\ncolor Pink\n"
                                "click 0 0 0\ncolor Pink\nundo\nredo\nsave\n",
                                dir);
    ASSERT_EQ(edit.exitCode, 0) << edit.err;
    const std::string first = ReadAll(content / "levels" / "l01.json");
    EXPECT_EQ(first.find("Purple"), std::string::npos) << first;
    EXPECT_NE(first.find("Tap a block to send it to the dock."), std::string::npos)
        << "the stage's other fields stay";

    std::string list = ReadAll(content / "levels.json");
    list.replace(list.find("\"levels\": ["), 11, "\"levels\": [\n    {\"stages\": [\"made\"]},");
    Write(content / "levels.json", list);
    const RunResult check = RunProgram("zorvik-levels", {"check", content.string()});
    EXPECT_EQ(check.exitCode, 0) << check.out << check.err;
    EXPECT_NE(check.out.find("made"), std::string::npos) << check.out;

    const TempDir save;
    const RunResult play = RunZorvik({"--headless", "--content-dir", content.string(), "--data-dir",
                                      save.Path(), "--autoplay", "2", "--seed", "3"},
                                     {}, 300);
    ASSERT_EQ(play.exitCode, 0) << play.err;
    EXPECT_NE(play.out.find("\"levelsWon\":2"), std::string::npos) << play.out;
}

TEST(EditorE2eTest, AFileThatDoesNotParseOpensNothing) {
    const TempDir dir;
    const fs::path broken = fs::path(dir.Path()) / "broken.json";
    const fs::path unknown = fs::path(dir.Path()) / "unknown.json";
    Write(broken, "{\"resolution\": [4, 1, ");
    Write(unknown, "{\"resolution\": [4, 1, 4], \"gridBlocks\": [], \"colour\": 1}");
    const struct {
        std::vector<std::string> arguments;
        std::string message;
    } rows[] = {
        {{"--editor", broken.string()}, broken.string() + ": "},
        {{"--editor", unknown.string()}, unknown.string() + ": colour: unknown field"},
        {{"--editor", dir.Path() + "/missing.json"}, "give --size XxYxZ to start a new stage"},
        {{"--editor", unknown.string(), "--size", "2x2x2"}, "already exists"},
        {{"--editor", dir.Path() + "/big.json", "--size", "4x17x4"}, "at most 16 cells"},
        {{"--editor", dir.Path() + "/nowhere/new.json", "--size", "4x1x4"}, "does not exist"},
    };
    for (const auto& row : rows) {
        // No --headless: the window would open, were the file good.
        const RunResult run = RunZorvik(row.arguments, {{"SDL_VIDEODRIVER", "offscreen"}});
        EXPECT_EQ(run.exitCode, 2) << row.arguments[1];
        EXPECT_NE(run.err.find(row.message), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
    EXPECT_EQ(ReadAll(broken), "{\"resolution\": [4, 1, ") << "nothing is written";
}

TEST(EditorE2eTest, ChangesNotSavedAreKeptBesideTheStageForTheNextOpen) {
    const TempDir dir;
    const fs::path stage = fs::path(dir.Path()) / "made.json";
    const fs::path draft = fs::path(dir.Path()) / "made.json.unsaved";
    // Three greens saved, then a fourth that is not.
    const fs::path script = fs::path(dir.Path()) / "script.txt";
    Write(script,
          "action add\nclick 0 0 0\nclick 1 0 0\nclick 0 0 1\nclick 1 0 1\nclick 0 0 2\n"
          "click 1 0 2\nsave\nclick 0 0 3\nclick 1 0 3\n");
    {
        BackgroundZorvik editor(
            {"--editor", stage.string(), "--size", "4x1x4", "--editor-script", script.string()},
            {{"SDL_VIDEODRIVER", "offscreen"}});
        // The save comes before the last change, and the window reads no signal until the
        // script is through.
        for (int i = 0; i < 1200 && !fs::exists(stage); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ASSERT_TRUE(fs::exists(stage)) << "the script did not save";
        EXPECT_EQ(editor.Stop(SIGTERM), 0);
    }
    const std::string saved = ReadAll(stage);
    EXPECT_EQ(saved.find("[0, 0, 3]"), std::string::npos) << "the unsaved block reached the file";
    EXPECT_NE(ReadAll(draft).find("[[0, 0, 3], [1, 0, 3]]"), std::string::npos) << ReadAll(draft);

    // Killed outright a moment after a change (a crash, a display gone), it has kept it all the
    // same.
    fs::remove(draft);
    Write(script, "action add\nclick 0 0 3\nclick 1 0 3\n");
    {
        BackgroundZorvik editor({"--editor", stage.string(), "--editor-script", script.string()},
                                {{"SDL_VIDEODRIVER", "offscreen"}});
        for (int i = 0; i < 1200 && !fs::exists(draft); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        editor.Stop(SIGKILL);
    }
    EXPECT_NE(ReadAll(draft).find("[[0, 0, 3], [1, 0, 3]]"), std::string::npos) << ReadAll(draft);
    EXPECT_EQ(ReadAll(stage), saved);

    // The next open offers the changes and leaves the file and the draft as they are until the
    // designer answers, which a script does not.
    const RunResult next = Edit(stage, "print counts\n", dir);
    ASSERT_EQ(next.exitCode, 0) << next.err;
    EXPECT_NE(next.out.find(draft.string() + " holds unsaved changes from an earlier session"),
              std::string::npos)
        << next.out;
    EXPECT_NE(next.out.find("G: 3 "), std::string::npos) << "the stage as saved: " << next.out;
    EXPECT_EQ(ReadAll(stage), saved);
    EXPECT_TRUE(fs::exists(draft));

    // A stage never saved opens from its draft's box, without --size.
    fs::remove(stage);
    const RunResult fresh = Edit(stage, "print counts\n", dir);
    EXPECT_EQ(fresh.exitCode, 0) << fresh.err;
    EXPECT_NE(fresh.out.find("holds unsaved changes"), std::string::npos) << fresh.out;
}

std::string ShotPath(const std::string& name) {
    const fs::path folder =
        fs::path(std::getenv("ZORVIK_BUILD_DIR")) / "test-output" / "screenshots";
    fs::create_directories(folder);
    return (folder / ("e2e_editor_" + name + ".png")).string();
}

PngProbe Shot(const std::string& name, const std::string& script, const TempDir& dir) {
    const fs::path stage = fs::path(dir.Path()) / "l05.json";
    fs::copy_file(kContent / "levels" / "l05.json", stage, fs::copy_options::overwrite_existing);
    const fs::path file = fs::path(dir.Path()) / (name + ".txt");
    Write(file, script);
    const std::string path = ShotPath(name);
    const RunResult run = RunZorvik({"--editor", stage.string(), "--editor-script", file.string(),
                                     "--screenshot", path, "--at", "0.5"},
                                    {{"SDL_VIDEODRIVER", "offscreen"}});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return PngProbe(path);
}

TEST(EditorE2eTest, TheSelectedBlockShowsInTheViewAndInThePanel) {
    const TempDir dir;
    const PngProbe idle = Shot("idle", "action none\n", dir);
    const PngProbe editing = Shot("selected", "action edit\nclick 1 0 1\n", dir);
    ASSERT_TRUE(idle.IsLoaded() && editing.IsLoaded());
    ASSERT_EQ(editing.Width(), 1280);
    ASSERT_EQ(editing.Height(), 800);
    // The panel stands on the right 440 pixels; the view takes the rest.
    const float panel = 840.0f / 1280.0f;
    const Rgba selectionYellow{1, 0.85f, 0.05f, 1};
    EXPECT_GT(editing.ShareNear(selectionYellow, 0.08f, 0, 0, panel, 1), 0.0005f)
        << "the frames round the selected block";
    EXPECT_EQ(idle.ShareNear(selectionYellow, 0.08f, 0, 0, panel, 1), 0.0f);

    // The Edit button lights up in pure blue; without an action it keeps its darker blue.
    const Rgba editBlue{0, 0, 1, 1};
    const float buttons[4] = {panel, 0.06f, 1, 0.11f};
    EXPECT_GT(editing.ShareNear(editBlue, 0.04f, buttons[0], buttons[1], buttons[2], buttons[3]),
              0.05f);
    EXPECT_EQ(idle.ShareNear(editBlue, 0.04f, buttons[0], buttons[1], buttons[2], buttons[3]), 0);
    // The colour field shows the selected block's red (231, 76, 60).
    const Rgba red{231 / 255.0f, 76 / 255.0f, 60 / 255.0f, 1};
    EXPECT_GT(editing.ShareNear(red, 0.03f, panel, 0.15f, 1, 0.22f), 0.05f);
    EXPECT_EQ(idle.ShareNear(red, 0.03f, panel, 0.15f, 1, 0.22f), 0);
}

}  // namespace
}  // namespace zorvik::e2e
