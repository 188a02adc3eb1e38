/*
 * Touches buttons, sliders, dropdowns and toggles the way a player would and checks what they
 * report and show. A widget from the factory goes on the fixture's canvas, a lambda writes each
 * callback into a local vector, and a frame is stepped before the first touch. Touch points are
 * read from the widget's current world bounds, so they follow its layout. Silent setters are mixed
 * with notifying ones, so the vectors show which changes were announced as well as which took
 * effect.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/toggle_group.h"
#include "engine/ui/ui_factory.h"
#include "ui_fixture.h"

namespace zorvik::testing {
namespace {

class WidgetsTest : public UiTest {
protected:
    // Screen point of a widget's centre.
    static Vec2 Centre(const Component& widget) {
        // The centre is handed to the touch helpers unconverted, so this holds only while the
        // canvas's world units are screen pixels.
        return RectTransform::Of(widget.transform)->WorldBounds().Center();
    }
    static Vec2 AlongX(const Component& widget, float fraction) {
        const Rect r = RectTransform::Of(widget.transform)->WorldBounds();
        return {r.x + r.width * fraction, r.Center().y};
    }
};

TEST_F(WidgetsTest, ButtonRunsItsListenersInOrderAndTintsWhilePressed) {
    Button& button = ui::CreateButton(canvas->transform, "Play", "PLAY");
    std::vector<int> calls;
    button.onClick.Subscribe(this, &calls, [&] { calls.push_back(1); });
    button.onClick.Subscribe(this, &button, [&] { calls.push_back(2); });
    Frame();

    Down(Centre(button));
    EXPECT_TRUE(button.IsPressed());
    EXPECT_EQ(button.targetGraphic->Tint(), button.colors.pressedColor);
    // The press alone runs no listener; both run on the release, in the order they subscribed.
    EXPECT_TRUE(calls.empty());
    Up(Centre(button));
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    EXPECT_FALSE(button.IsPressed());
    // The release runs a single frame of 1/60 s, so more time is let pass before the tint is
    // compared with its resting colour.
    scene.Advance(0.2f);
    EXPECT_EQ(button.targetGraphic->Tint(), button.colors.normalColor);

    button.interactable = false;
    Tap(Centre(button));
    // Still the two calls of the first tap: a button that is not interactable swallows the touch.
    EXPECT_EQ(calls.size(), 2u);
    scene.Advance(0.2f);
    EXPECT_EQ(button.targetGraphic->Tint(), button.colors.disabledColor) << "tinted as disabled";
}

TEST_F(WidgetsTest, SliderValueWithAndWithoutNotification) {
    Slider& slider = ui::CreateSlider(canvas->transform, "Volume", {600, 56});
    std::vector<float> heard;
    slider.onValueChanged.Subscribe(this, &heard, [&](float v) { heard.push_back(v); });

    slider.SetValue(0.25f);
    // The silent call still stores 0.75, which is why the next SetValue finds nothing to change.
    slider.SetValueWithoutNotify(0.75f);
    slider.SetValue(0.75f);  // unchanged: nothing to hear
    slider.SetValue(3.0f);   // clamped
    EXPECT_EQ(heard, (std::vector<float>{0.25f, 1.0f}));
    EXPECT_FLOAT_EQ(slider.Value(), 1.0f);

    // The fill grows with the value.
    slider.SetValueWithoutNotify(0.5f);
    // With the range still at its default, the anchor equals the value itself.
    EXPECT_NEAR(slider.fillRect->AnchorMax().x, 0.5f, 1e-6f);

    // A finger sets the value where it presses and drags.
    slider.minValue = 0;
    slider.maxValue = 10;
    slider.wholeNumbers = true;
    heard.clear();
    Frame();
    const RectTransform& track = *slider.handleRect->ParentRect();
    // Fractions are measured along the handle's parent, the stretch the handle travels, not along
    // the whole slider. The bounds are read anew at each call.
    auto at = [&](float fraction) {
        const Rect r = track.WorldBounds();
        return Vec2{r.x + r.width * fraction, r.Center().y};
    };
    // On a range of 0 to 10 the press at 0.3 gives 3, 0.62 gives 6.2 and rounds to 6, and 1.4
    // gives 14 and is clamped to 10. Lifting at the same point repeats 10, so nothing more is
    // heard.
    Down(at(0.3f));
    MoveTo(at(0.62f));
    MoveTo(at(1.4f));  // past the end
    Up(at(1.4f));
    EXPECT_EQ(heard, (std::vector<float>{3, 6, 10}));

    // As a progress bar it ignores fingers.
    slider.interactable = false;
    // An accepted tap here would have set the value to 1.
    Tap(at(0.1f));
    EXPECT_FLOAT_EQ(slider.Value(), 10);
}

TEST_F(WidgetsTest, DropdownValueWithAndWithoutNotification) {
    Dropdown& dropdown = ui::CreateDropdown(canvas->transform, "Quality", {"Low", "Mid", "High"});
    std::vector<int> heard;
    dropdown.onValueChanged.Subscribe(this, &heard, [&](int v) { heard.push_back(v); });
    Frame();
    EXPECT_EQ(dropdown.captionText->text, "Low");

    dropdown.SetValueWithoutNotify(1);
    EXPECT_EQ(dropdown.captionText->text, "Mid");
    EXPECT_TRUE(heard.empty());
    dropdown.SetValue(2);
    EXPECT_EQ(heard, (std::vector<int>{2}));
    // A stored value no option matches stays as it is.
    dropdown.SetValueWithoutNotify(5);
    EXPECT_EQ(dropdown.Value(), 5);
    EXPECT_EQ(dropdown.captionText->text, "");
    // Back to a real option without a notification, so heard still holds only the 2 and choosing
    // option 0 below is a true change.
    dropdown.SetValueWithoutNotify(2);

    // Opening the list and choosing an option by touch.
    Tap(Centre(dropdown));
    ASSERT_TRUE(dropdown.IsExpanded());
    const std::vector<GameObject*> items = dropdown.ItemObjects();
    ASSERT_EQ(items.size(), 3u);
    Tap(RectTransform::Of(items[0]->transform)->WorldBounds().Center());
    EXPECT_FALSE(dropdown.IsExpanded());
    EXPECT_EQ(dropdown.Value(), 0);
    EXPECT_EQ(heard, (std::vector<int>{2, 0}));
    // The dropdown counts as closed right after the tap, but its list object is looked up only
    // after one more frame.
    Frame();
    EXPECT_EQ(scene.Find("Canvas/Dropdown List"), nullptr) << "the list is gone after its frame";

    // A tap outside the list closes it without choosing.
    Tap(Centre(dropdown));
    ASSERT_TRUE(dropdown.IsExpanded());
    Tap({5, 5});
    EXPECT_FALSE(dropdown.IsExpanded());
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(WidgetsTest, TogglesFlipAndAGroupKeepsOneOn) {
    Toggle& solo = ui::CreateToggle(canvas->transform, "Solo", "Vibration");
    // The three toggles of this test get different positions, so a tap on one centre does not land
    // on another.
    RectTransform::Of(solo.transform)->SetAnchoredPosition({0, 400});
    std::vector<bool> heard;
    solo.onValueChanged.Subscribe(this, &heard, [&](bool on) { heard.push_back(on); });
    Frame();
    Tap(Centre(solo));
    EXPECT_TRUE(solo.IsOn());
    EXPECT_TRUE(solo.graphic->IsEnabled());
    Tap(Centre(solo));
    EXPECT_FALSE(solo.IsOn());
    EXPECT_FALSE(solo.graphic->IsEnabled());
    solo.SetIsOnWithoutNotify(true);
    // Only the two taps are heard; the silent switch-on leaves no third entry.
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));

    ToggleGroup& group = canvas->gameObject.AddComponent<ToggleGroup>();
    Toggle& a = ui::CreateToggle(canvas->transform, "A", "Low");
    Toggle& b = ui::CreateToggle(canvas->transform, "B", "High");
    RectTransform::Of(b.transform)->SetAnchoredPosition({0, -300});
    a.SetGroup(&group);
    b.SetGroup(&group);
    Frame();
    // Turning B on is what turns A off: nothing touches A again.
    Tap(Centre(a));
    Tap(Centre(b));
    EXPECT_FALSE(a.IsOn());
    EXPECT_TRUE(b.IsOn());
    Tap(Centre(b));  // the one that is on stays on
    EXPECT_TRUE(b.IsOn());
    group.allowSwitchOff = true;
    Tap(Centre(b));
    EXPECT_FALSE(group.AnyTogglesOn());
}

}  // namespace
}  // namespace zorvik::testing
