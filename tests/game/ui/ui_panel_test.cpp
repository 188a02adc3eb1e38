// The panel protocol as the screens use it: what a show and a hide switch, the order in which
// overrides and listeners hear them, and the horizontal slide.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/core/screen.h"
#include "engine/ui/canvas.h"
#include "game/ui/ui_panel.h"

namespace zorvik {
namespace {

// Logs every hook it receives, with the state it sees, so tests can check the order.
class LoggingPanel : public UIPanel {
public:
    // Used unchecked by the hooks, so SetUp sets it before the scene starts.
    std::vector<std::string>* log = nullptr;
    // Records the flags after the base call. The expected "active=1 shown=1" means a show has
    // already switched both by the time an override runs.
    void OnShowPanel() override {
        UIPanel::OnShowPanel();
        log->push_back(std::string("show override, active=") +
                       (gameObject.IsActiveSelf() ? "1" : "0") +
                       " shown=" + (IsShown() ? "1" : "0"));
    }
    // At this point the object is already inactive, so an override can't count on an active object
    // while hiding.
    void OnHidePanel(bool faded) override {
        UIPanel::OnHidePanel(faded);
        log->push_back(std::string("hide override, faded=") + (faded ? "1" : "0") +
                       " active=" + (gameObject.IsActiveSelf() ? "1" : "0"));
    }
    void Shown() { log->push_back("OnPanelShown"); }
    void Hidden() { log->push_back("OnPanelHidden"); }
};

class UIPanelTest : public testing::Test {
protected:
    void SetUp() override {
        Screen::Set(1080, 1920);
        canvas = &scene.CreateGameObject("Canvas").AddComponent<Canvas>();
        GameObject& object = scene.CreateGameObject("Panel", &canvas->transform);
        // Stretched over the canvas, which makes the panel 1080 wide; the slide tests build on
        // that.
        RectTransform::Ensure(object).Stretch();
        // Added before the panel, so the panel has a group to find and need not add its own.
        group = &object.AddComponent<CanvasGroup>();
        panel = &object.AddComponent<LoggingPanel>();
        panel->log = &log;
        panel->OnPanelShown.Subscribe(panel, &LoggingPanel::Shown);
        panel->OnPanelHidden.Subscribe(panel, &LoggingPanel::Hidden);
        scene.Start();
        scene.Step(1.0f / 60);
    }

    Scene scene;
    Canvas* canvas = nullptr;
    CanvasGroup* group = nullptr;
    LoggingPanel* panel = nullptr;
    std::vector<std::string> log;
};

TEST_F(UIPanelTest, ShowActivatesAndLetsThePointerInThenTellsListeners) {
    // Starts from the opposite of what a show sets, so each check below fails if its switch is
    // left out.
    panel->gameObject.SetActive(false);
    group->interactable = false;
    group->blocksRaycasts = false;
    panel->ShowPanel();
    EXPECT_TRUE(panel->IsShown());
    EXPECT_TRUE(panel->gameObject.IsActiveSelf());
    EXPECT_TRUE(group->interactable);
    EXPECT_TRUE(group->blocksRaycasts);
    EXPECT_EQ(log, (std::vector<std::string>{"show override, active=1 shown=1", "OnPanelShown"}));
}

TEST_F(UIPanelTest, HideShutsThePointerOutDeactivatesAndPassesFadedOn) {
    for (bool faded : {false, true}) {
        log.clear();
        panel->ShowPanel();
        // Drops the entries of the show, leaving those of the hide alone.
        log.clear();
        // A faded hide also deactivates at once; here the flag only reaches the override, for it
        // to act on.
        panel->HidePanel(faded);
        EXPECT_FALSE(panel->IsShown());
        EXPECT_FALSE(panel->gameObject.IsActiveSelf());
        EXPECT_FALSE(group->interactable);
        EXPECT_FALSE(group->blocksRaycasts);
        EXPECT_EQ(log, (std::vector<std::string>{
                           std::string("hide override, faded=") + (faded ? "1" : "0") + " active=0",
                           "OnPanelHidden"}));
    }
}

TEST_F(UIPanelTest, CanvasGroupIsTheOneOnThePanelOrAddedWhenMissing) {
    EXPECT_EQ(&panel->CanvasGroup(), group);
    GameObject& bare = scene.CreateGameObject("Bare", &canvas->transform);
    auto& other = bare.AddComponent<UIPanel>();
    other.HidePanel(false);  // must not fail for want of a group
    // The hide itself had to add the group to switch it off, which is why the new group is found
    // not interactable below.
    ASSERT_NE(bare.GetComponent<CanvasGroup>(), nullptr);
    EXPECT_EQ(&other.CanvasGroup(), bare.GetComponent<CanvasGroup>());
    EXPECT_FALSE(other.CanvasGroup().interactable);
}

// The anchored x the slide gives at the start and at the end, for a panel 1080 wide.
struct MoveCase {
    UIPanel::UIMoveDirection direction;
    float startX;
    float endX;
};

TEST_F(UIPanelTest, MovePanelSlidesAcrossItsWidthInAQuarterSecond) {
    const float w = panel->PanelRect().Width();
    ASSERT_FLOAT_EQ(w, 1080);
    const MoveCase cases[] = {
        {UIPanel::UIMoveDirection::LeftIn, w, 0},  {UIPanel::UIMoveDirection::RightIn, -w, 0},
        {UIPanel::UIMoveDirection::LeftOut, 0, w}, {UIPanel::UIMoveDirection::RightOut, 0, -w},
        {UIPanel::UIMoveDirection(7), 0, 0},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(int(c.direction));
        // Off the path in both directions, so the slide has to set x to its start and bring y back
        // to 0.
        panel->PanelRect().SetAnchoredPosition({123, 45});
        panel->MovePanel(c.direction);
        // A tiny step lets the slide place the panel at its start; the 2 unit tolerance allows for
        // the distance covered in that step.
        scene.Step(0.0001f);
        EXPECT_NEAR(panel->PanelRect().AnchoredPosition().x, c.startX, 2.0f);
        EXPECT_FLOAT_EQ(panel->PanelRect().AnchoredPosition().y, 0);
        // About 0.2401 s in all, just short of the 0.25 s the slide takes, so x must still be off
        // its end.
        scene.Advance(0.24f, 0.01f);
        const float nearEnd = panel->PanelRect().AnchoredPosition().x;
        // The unknown direction 7 starts and ends at 0, so it has no distance left to check.
        if (c.startX != c.endX) {
            EXPECT_GT(std::abs(nearEnd - c.endX), 0.01f);
        }
        // Now at about 0.26 s, past the end, where x must match the target and not merely come
        // near it.
        scene.Advance(0.02f, 0.01f);
        EXPECT_FLOAT_EQ(panel->PanelRect().AnchoredPosition().x, c.endX);
        EXPECT_FLOAT_EQ(panel->PanelRect().AnchoredPosition().y, 0);
    }
    // The slide neither shows nor hides.
    EXPECT_FALSE(panel->IsShown());
    EXPECT_TRUE(log.empty());
}

TEST_F(UIPanelTest, MovePanelKeepsTheWidthReadAtTheCall) {
    panel->MovePanel(UIPanel::UIMoveDirection::LeftOut);
    scene.Step(0.1f);
    // On the stretched panel this leaves 1080 - 540 = 540. A width read again during the slide
    // would end it at 540 instead of 1080.
    panel->PanelRect().SetSizeDelta({-540, 0});  // half as wide from now on
    scene.Advance(0.2f, 0.05f);
    EXPECT_FLOAT_EQ(panel->PanelRect().AnchoredPosition().x, 1080);
}

TEST_F(UIPanelTest, MovePanelOnAZeroWidthPanelStaysPut) {
    // Both anchors sit at one point, so the size alone sets the width, which is 0.
    panel->PanelRect().Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 300});
    panel->MovePanel(UIPanel::UIMoveDirection::RightIn);
    // 20 steps of 0.02 s make 0.4 s, the whole slide and more. Checking after each step would also
    // catch a NaN, which equals nothing.
    for (int i = 0; i < 20; ++i) {
        scene.Step(0.02f);
        EXPECT_FLOAT_EQ(panel->PanelRect().AnchoredPosition().x, 0);
    }
}

}  // namespace
}  // namespace zorvik
