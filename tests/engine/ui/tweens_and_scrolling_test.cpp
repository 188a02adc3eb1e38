/*
 * Drives UI animation and scrolling through simulated time and pointer input. The tween test
 * starts several linear tweens on one object and looks at them halfway, just before the end and
 * just after it. The scroll test fills a list taller than its view, then drags it with Down,
 * MoveTo and Up and reads the normalized position, which is 1 at the top and 0 at the bottom.
 */
#include <gtest/gtest.h>

#include "engine/ui/layout_element.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_tweens.h"
#include "ui_fixture.h"

namespace zorvik::testing {
namespace {

class UiTweenTest : public UiTest {};

TEST_F(UiTweenTest, ShortcutsMoveFadeAndFillOnTime) {
    RectTransform& panel = Element("panel");
    panel.Place({0.5f, 0.5f}, {100, 100});
    CanvasGroup& group = panel.gameObject.AddComponent<CanvasGroup>();
    Image& bar = panel.gameObject.AddComponent<Image>();
    bar.type = Image::Type::Filled;
    bar.fillAmount = 0;
    // Linear easing makes the value proportional to time, so half the duration gives half of
    // -1080.
    tween::AnchorPos(panel, {-1080, 0}, 0.5f).SetEase(Ease::Linear);
    tween::Fade(group, 0.0f, 0.5f).SetEase(Ease::Linear);
    tween::FillAmount(bar, 1.0f, 0.5f).SetEase(Ease::Linear);
    tween::Color(bar, Rgba::Black(), 0.5f).SetEase(Ease::Linear);

    scene.Advance(0.25f);
    EXPECT_NEAR(panel.AnchoredPosition().x, -540, 30);
    scene.Advance(0.24f);
    EXPECT_GT(panel.AnchoredPosition().x, -1080);
    EXPECT_GT(group.alpha, 0);
    EXPECT_LT(bar.fillAmount, 1);
    // The total is now 0.51 s for tweens of 0.5 s. The values must stop exactly at their targets;
    // running on would take the panel to about -1102.
    scene.Advance(0.02f);
    EXPECT_FLOAT_EQ(panel.AnchoredPosition().x, -1080);
    EXPECT_FLOAT_EQ(group.alpha, 0);
    EXPECT_FLOAT_EQ(bar.fillAmount, 1);
    EXPECT_EQ(bar.color, Rgba::Black());

    // Killing the object's tweens stops the rectangle tweens, which target its transform.
    tween::AnchorPosY(panel, 500, 1.0f);
    scene.Advance(0.1f);
    // The count is 1 because the four finished tweens are no longer there to be killed.
    EXPECT_EQ(tween::Kill(panel.gameObject), 1);
}

TEST_F(UiTweenTest, ScrollViewDragsAndStopsAtItsEnds) {
    ScrollRect& scroll = ui::CreateScrollView(canvas->transform, "List", {600, 800});
    scroll.movementType = ScrollRect::MovementType::Clamped;
    // Without inertia the list stays where the finger let go, so the position can be checked right
    // after Up.
    scroll.inertia = false;
    for (int i = 0; i < 10; ++i) {
        Image& row = ui::CreateImage(scroll.content->transform, "Row", nullptr, {600, 200});
        row.gameObject.AddComponent<LayoutElement>().preferredHeight = 200;
    }
    Frame();
    // Ten rows of 200 make 2000. The view shows 800 of that, which leaves 1200 to scroll.
    EXPECT_NEAR(scroll.content->Height(), 2000, 1e-2f);
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 1, 1e-4f) << "starts at the top";

    const Vec2 centre = RectTransform::Of(scroll.transform)->WorldBounds().Center();
    Down(centre);
    // A short first move gets past the drag threshold before the long one.
    MoveTo(centre + Vec2(0, 50));
    MoveTo(centre + Vec2(0, 650));
    Up(centre + Vec2(0, 650));
    // The content follows the finger from where it went down, threshold included.
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 1 - 650.0f / 1200.0f, 0.01f);

    Down(centre);
    MoveTo(centre + Vec2(0, 50));
    MoveTo(centre + Vec2(0, 3000));  // far past the bottom end
    Up(centre + Vec2(0, 3000));
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 0, 1e-3f);

    // Elastic lists may be pulled past an end and spring back.
    scroll.movementType = ScrollRect::MovementType::Elastic;
    Down(centre);
    MoveTo(centre + Vec2(0, 50));
    MoveTo(centre + Vec2(0, 400));
    // The list is already at its bottom end, so this is a height beyond it, and it must come down
    // again once the finger is lifted.
    const float pulled = scroll.content->AnchoredPosition().y;
    Up(centre + Vec2(0, 400));
    scene.Advance(1.0f);
    EXPECT_LT(scroll.content->AnchoredPosition().y, pulled);
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 0, 1e-3f);
}

}  // namespace
}  // namespace zorvik::testing
