// The property panel drawn for real over the editing scene: a press on it works the panel and
// never the cell behind it, also the first press with no hover before it (a touch, a quick click);
// a section opened or closed stays so when a new ship builds the scene and its panel again; the
// tutorial field shows the words an undo put back.

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <initializer_list>
#include <optional>
#include <vector>

#include "app/editor/editor_controls.h"
#include "app/editor/orbit_camera.h"
#include "engine/input/input.h"
#include "tests/editor/editor_fixture.h"
#include "tests/engine/render/gl_fixture.h"

namespace zorvik {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class EditorPanelTest : public testing::GlTest {
protected:
    void SetUp() override {
        OpenContext(1280, 800);
        Store::OpenInMemory();
        Input::Reset();
    }
    void TearDown() override {
        built = {};
        scene.reset();
        session.reset();
        Input::Reset();
        Store::Close();
    }

    void Open(GridLevelDataPtr stage) {
        session = std::make_unique<EditorSession>("stage.json", std::move(stage), "");
        Reopen();
    }
    // A fresh editing scene with a panel of its own on the same session, as after a new ship.
    void Reopen() {
        built = {};
        scene.reset();
        scene = std::make_unique<Scene>();
        AddRenderer(*scene);
        auto owned = std::make_unique<EditorPanel>(*scene, *session);
        panel = owned.get();
        scene->AddSystem(std::move(owned));
        built = EditorScene::Build(*scene, *session, panel, EditorPanel::kWidth);
        panel->editor = built.editor;
        scene->Start();
        Step();
    }
    void Step() { scene->Step(kFrame); }
    void Click(const Vec2& at) {
        Input::BeginFrame();
        Input::PointerDown(0, at);
        Step();
        Input::BeginFrame();
        Input::PointerUp(0, at);
        Step();
    }
    // Rests the pointer at `at` for a few frames, as a hovering mouse does.
    void Hover(const Vec2& at) {
        for (int i = 0; i < 3; ++i) {
            Input::BeginFrame();
            Input::MouseMove(at);
            Step();
        }
    }

    // Where the items of these labels lie, found by moving the pointer down the panel's left part
    // until ImGui says it is on each.
    std::vector<std::optional<Vec2>> Find(std::initializer_list<const char*> labels);

    std::unique_ptr<EditorSession> session;
    std::unique_ptr<Scene> scene;
    EditorPanel* panel = nullptr;
    EditorScene built;
};

// An item of the panel's window as ImGui keeps it, by its label: whether the pointer is on it,
// and (for a section header) whether it stands open.
class PanelItem {
public:
    PanelItem(const EditorPanel& panel, const char* label) : _panel(panel), _label(label) {}

    bool IsHovered() const {
        return Look([](ImGuiWindow&, ImGuiID id) { return GImGui->HoveredId == id; });
    }
    bool IsOpen() const {
        return Look([](ImGuiWindow& w, ImGuiID id) { return w.StateStorage.GetInt(id, 0) != 0; });
    }

private:
    template <typename F>
    bool Look(F look) const {
        ImGuiContext* previous = ImGui::GetCurrentContext();
        ImGui::SetCurrentContext(_panel.Context());
        ImGuiWindow* window = ImGui::FindWindowByName("###Stage editor");
        const bool result = window && look(*window, window->GetIDNoKeepAlive(_label));
        ImGui::SetCurrentContext(previous);
        return result;
    }

    const EditorPanel& _panel;
    const char* _label;
};

std::vector<std::optional<Vec2>> EditorPanelTest::Find(std::initializer_list<const char*> labels) {
    // Every item looked for is taller than the step.
    constexpr float kStep = 12;
    const float x = 1280 - EditorPanel::kWidth + 60;
    std::vector<std::optional<Vec2>> found(labels.size());
    std::size_t left = labels.size();
    for (float y = 790; y > 10 && left > 0; y -= kStep) {
        Input::BeginFrame();
        Input::MouseMove({x, y});
        Step();
        std::size_t i = 0;
        for (const char* label : labels) {
            if (!found[i] && PanelItem(*panel, label).IsHovered()) {
                found[i] = Vec2{x, y};
                --left;
            }
            ++i;
        }
    }
    return found;
}

TEST_F(EditorPanelTest, APressOnThePanelNeverReachesTheCellBehindIt) {
    Open(test::Rainbow(6));
    StageEditor& editor = *built.editor;
    editor.SelectAction(GridController::Action::Remove);
    // Brought near, the box reaches far under the panel.
    built.orbit->distance = 3;
    built.orbit->yaw = 0;
    built.orbit->Apply();
    Step();

    // A pixel in the panel's lower half (its text pane) with a block behind it, and one in the
    // free view with another block.
    auto blockAt = [&](const Vec2& pixel) -> GridBlockPtr {
        const std::optional<Int3> cell = built.controls->CellAt(pixel);
        return cell ? built.grid->GetBlockAtPosition(*cell) : nullptr;
    };
    const float panelLeft = 1280 - EditorPanel::kWidth;
    std::optional<Vec2> underPanel, inView;
    for (float x = panelLeft + 20; x < 1260 && !underPanel; x += 10)
        for (float y = 40; y < 300 && !underPanel; y += 10)
            if (blockAt({x, y})) underPanel = Vec2{x, y};
    for (float x = 20; x < panelLeft - 20 && underPanel && !inView; x += 10)
        for (float y = 40; y < 760 && !inView; y += 10)
            if (const GridBlockPtr block = blockAt({x, y}); block && block != blockAt(*underPanel))
                inView = Vec2{x, y};
    ASSERT_TRUE(underPanel && inView) << "the near view should put blocks on both sides";

    Hover(*inView);  // the last drawn frame had the pointer off the panel
    const std::size_t blocks = built.grid->gridBlocks.size();
    Click(*underPanel);
    EXPECT_EQ(built.grid->gridBlocks.size(), blocks) << "a first press on the panel";
    Hover(*underPanel);
    Click(*underPanel);
    EXPECT_EQ(built.grid->gridBlocks.size(), blocks) << "a press on the panel after a hover";

    Hover(*inView);
    Click(*inView);
    EXPECT_EQ(built.grid->gridBlocks.size(), blocks - 1) << "a click in the view removes";
}

TEST_F(EditorPanelTest, StageSettingsStayAsTheyWereLeftWhenANewShipBuildsThePanelAgain) {
    Open(test::Rainbow(6));
    const std::optional<Vec2> header = Find({"Stage settings"})[0];
    ASSERT_TRUE(header) << "no Stage settings header on the panel";
    ASSERT_FALSE(PanelItem(*panel, "Stage settings").IsOpen()) << "the section starts folded";

    const GridLevelData::ShipType ships[] = {GridLevelData::ShipType::Small,
                                             GridLevelData::ShipType::Big};
    for (const bool open : {true, false}) {
        SCOPED_TRACE(open ? "opened" : "closed");
        Click(*header);
        EXPECT_EQ(PanelItem(*panel, "Stage settings").IsOpen(), open);
        built.editor->SetShipType(ships[open ? 0 : 1]);
        ASSERT_TRUE(scene->IsQuitRequested()) << "another ship builds the scene again";
        Reopen();
        Step();
        EXPECT_EQ(PanelItem(*panel, "Stage settings").IsOpen(), open);
    }
}

TEST_F(EditorPanelTest, TheTutorialWordsUndoneStayUndone) {
    session = std::make_unique<EditorSession>("stage.json", test::Rainbow(6), "");
    session->stageSettingsOpen = true;
    Reopen();
    const std::vector<std::optional<Vec2>> found = Find({"##tutorial", "Tutorial hand"});
    const std::optional<Vec2> words = found[0], hand = found[1];
    ASSERT_TRUE(words && hand) << "no tutorial fields in the open section";

    Click(*words);
    Input::BeginFrame();
    Input::AddText("Tap");
    Step();
    Input::BeginFrame();
    Input::KeyDown(Key::Return);  // ends the typing: the words are one change
    Step();
    Input::BeginFrame();
    Input::KeyUp(Key::Return);
    Step();
    ASSERT_EQ(session->Stage()->tutorialText, "Tap");
    ASSERT_TRUE(built.editor->Undo());
    Step();
    ASSERT_EQ(session->Stage()->tutorialText, "");
    Click(*hand);
    EXPECT_TRUE(session->Stage()->showTapTutorial);
    EXPECT_EQ(session->Stage()->tutorialText, "") << "the field brought back words undone";
}

TEST_F(EditorPanelTest, EscapeTappedWithinOneFrameAnswersTheQuitQuestionWithKeepEditing) {
    Open(test::Rainbow(6));
    built.editor->SelectAction(GridController::Action::Remove);
    built.editor->Click({0, 0, 0});
    ASSERT_FALSE(session->MayCloseWindow());
    for (int i = 0; i < 3; ++i) Step();  // the question stands on screen
    Input::BeginFrame();
    Input::KeyDown(Key::Escape);  // down and up again before the frame: a quick tap
    Input::KeyUp(Key::Escape);
    Step();
    Step();
    EXPECT_FALSE(session->askBeforeQuit) << "the question is still open";
    EXPECT_EQ(built.grid->action, GridController::Action::Remove)
        << "the Escape that answered the question also dropped the action";
    EXPECT_FALSE(scene->IsQuitRequested());
    EXPECT_TRUE(session->IsModified());
}

}  // namespace
}  // namespace zorvik
