// The editor's keys over the view, headless: the shortcuts undo, redo and save as the panel's
// buttons do, a key without Ctrl does nothing of the sort (and Ctrl let go in the key's own frame
// still counts), and Escape drops the action.

#include <initializer_list>

#include "engine/input/input.h"
#include "tests/editor/editor_fixture.h"

namespace zorvik::test {
namespace {

using Action = GridController::Action;

class EditorControlsTest : public EditorTest {
protected:
    EditorControlsTest() { Input::Reset(); }
    ~EditorControlsTest() override { Input::Reset(); }

    // Holds `keys` down together for a frame and lets them go, as a person types a shortcut.
    void Press(std::initializer_list<Key> keys) {
        Input::BeginFrame();
        for (const Key key : keys) Input::KeyDown(key);
        scene->Step(1.0f / 60.0f);
        Input::BeginFrame();
        for (const Key key : keys) Input::KeyUp(key);
        scene->Step(1.0f / 60.0f);
    }
};

TEST_F(EditorControlsTest, ShortcutsUndoRedoAndSaveAsThePanelDoes) {
    auto stage = Rainbow(3);
    for (const TileColor color : {TileColor::Green, TileColor::Red, TileColor::Blue})
        for (int z = 0; z < 2; ++z) {
            const int x = 3 + int(color);
            stage->gridBlocks.push_back(Domino(color, {x, z, 0}, {x, z, 1}));
        }
    Open(stage, "", "keys.json");
    const std::filesystem::path file = folder / "keys.json";
    Editor().SelectAction(Action::Remove);
    Editor().Click({0, 0, 0});
    ASSERT_FALSE(Grid().IsPositionFilled({0, 0, 0}));

    Press({Key::Z});
    EXPECT_FALSE(Grid().IsPositionFilled({0, 0, 0})) << "Z alone is no undo";
    Press({Key::LeftControl, Key::Z});
    EXPECT_TRUE(Grid().IsPositionFilled({0, 0, 0}));
    Press({Key::LeftControl, Key::Y});
    EXPECT_FALSE(Grid().IsPositionFilled({0, 0, 0}));
    Press({Key::LeftControl, Key::Z});
    Press({Key::LeftControl, Key::LeftShift, Key::Z});
    EXPECT_FALSE(Grid().IsPositionFilled({0, 0, 0})) << "Ctrl+Shift+Z redoes too";

    // Green is one short of three: Ctrl+S asks before it keeps a draft, as Save does.
    Press({Key::S});
    Press({Key::LeftControl, Key::S});
    EXPECT_TRUE(session->askSaveDraft);
    EXPECT_FALSE(std::filesystem::exists(file));
    session->askSaveDraft = false;
    Press({Key::LeftControl, Key::Z});
    Press({Key::LeftControl, Key::S});
    EXPECT_FALSE(session->askSaveDraft) << "three of each colour saves at once";
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_FALSE(session->IsModified());

    // Ctrl held since an earlier frame and let go in the frame Y goes down still redoes.
    Input::BeginFrame();
    Input::KeyDown(Key::LeftControl);
    scene->Step(1.0f / 60.0f);
    Input::BeginFrame();
    Input::KeyDown(Key::Y);
    Input::KeyUp(Key::LeftControl);
    scene->Step(1.0f / 60.0f);
    Input::BeginFrame();
    Input::KeyUp(Key::Y);
    scene->Step(1.0f / 60.0f);
    EXPECT_FALSE(Grid().IsPositionFilled({0, 0, 0})) << "the removal was not redone";

    Press({Key::Escape});
    EXPECT_EQ(Grid().action, Action::None);
}

}  // namespace
}  // namespace zorvik::test
