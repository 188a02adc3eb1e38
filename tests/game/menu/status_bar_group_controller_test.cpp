// A row of status widgets keeps the layout it had when its panel showed.

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/core/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_element.h"
#include "game/menu/status_bar_group_controller.h"

namespace zorvik {
namespace {

// Sets up a panel with one row of three widgets, each preferring 200, sized by a layout group and
// a fitter. The controller under test gets the panel, the group and the fitter before the scene
// starts, and the tests then show and hide the panel to see when it lets those two work.
class StatusBarGroupTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::Set(1080, 1920);
        Canvas& canvas = scene.CreateGameObject("Canvas").AddComponent<Canvas>();
        GameObject& panelObject = scene.CreateGameObject("Panel", &canvas.transform);
        RectTransform::Ensure(panelObject).Stretch();
        panel = &panelObject.AddComponent<UIPanel>();
        GameObject& rowObject = scene.CreateGameObject("Row", &panelObject.transform);
        row = &RectTransform::Ensure(rowObject);
        row->Place({0, 1}, {10, 100});
        row->SetPivot({0, 1});
        layout = &rowObject.AddComponent<HorizontalLayoutGroup>();
        layout->childForceExpandWidth = false;
        fitter = &rowObject.AddComponent<ContentSizeFitter>();
        fitter->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
        for (LayoutElement*& widget : widgets) {
            GameObject& w = scene.CreateGameObject("Widget", &rowObject.transform);
            RectTransform::Ensure(w);
            widget = &w.AddComponent<LayoutElement>();
            widget->preferredWidth = 200;
        }
        auto& group = rowObject.AddComponent<StatusBarGroupController>();
        group.parentPanel = panel;
        group.horizontalLayoutGroup = layout;
        group.contentSizeFitter = fitter;
        scene.Start();
        scene.Step(kFrame);
    }
    // With the first widget switched off, this is the leftmost one still in the row.
    float SecondX() const { return widgets[1]->transform.LocalPosition().x; }

    static constexpr float kFrame = 1.0f / 60.0f;
    Scene scene;
    UIPanel* panel = nullptr;
    RectTransform* row = nullptr;
    HorizontalLayoutGroup* layout = nullptr;
    ContentSizeFitter* fitter = nullptr;
    LayoutElement* widgets[3] = {};
};

TEST_F(StatusBarGroupTest, TheRowIsLaidOutForTheFrameOfTheShowThenFrozen) {
    widgets[0]->gameObject.SetActive(false);  // a widget switched off for this build
    panel->ShowPanel();
    // Read with no frame in between, so the layout has to be finished inside ShowPanel itself: 2 x
    // 200 = 400. The group and fitter must already be off again when the call returns.
    EXPECT_FLOAT_EQ(row->Width(), 400) << "fitted to the two widgets there at the show";
    EXPECT_FALSE(layout->IsEnabled());
    EXPECT_FALSE(fitter->IsEnabled());
    const float second = SecondX();

    // A widget that grows later (a counter counting up) moves nothing.
    widgets[1]->preferredWidth = 320;
    // Several frames pass, in which a group or fitter left enabled could have taken up the new
    // width of 320.
    scene.Advance(0.2f);
    EXPECT_FLOAT_EQ(SecondX(), second);
    EXPECT_FLOAT_EQ(row->Width(), 400);

    // The next show lays the row out afresh.
    panel->HidePanel(false);
    panel->ShowPanel();
    // The grown widget counts now: 320 + 200 = 520. So the controller must switch the group and
    // fitter back on for each show before freezing them again.
    EXPECT_FLOAT_EQ(row->Width(), 520);
    EXPECT_FALSE(layout->IsEnabled());
}

}  // namespace
}  // namespace zorvik
