/*
 * Checks the layout groups by building a group rectangle with children, running a layout pass or a
 * frame, and comparing where the children ended up with numbers worked out by hand. Group builds
 * the container and Item fills it with children that carry layout wishes. Placed then turns a
 * child's world bounds into coordinates measured from the group's top left, which ExpectRect
 * compares to within a hundredth. Settings and sizes have to be in place before Layout() or
 * Frame() runs, because the checks read the positions that pass leaves behind. The later tests use
 * frames to show that changes are noticed and that idle frames rebuild nothing.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/content_size_fitter.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/text.h"
#include "engine/ui/vertical_layout_group.h"
#include "ui_fixture.h"

namespace zorvik::testing {
namespace {

class LayoutTest : public UiTest {
protected:
    // A group rectangle of `size` with its pivot at the top left, at the canvas centre.
    RectTransform& Group(const Vec2& size) {
        RectTransform& group = Element("Group");
        // With the pivot at (0, 1) a later SetSizeDelta grows the group to the right and
        // downwards, so its top left corner stays where it is.
        group.Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {0, 0}, size);
        return group;
    }
    LayoutElement& Item(RectTransform& group, float preferredWidth, float preferredHeight,
                        float flexible = -1) {
        RectTransform& item = Element("Item", &group);
        LayoutElement& element = item.gameObject.AddComponent<LayoutElement>();
        element.preferredWidth = preferredWidth;
        element.preferredHeight = preferredHeight;
        // The same factor goes to both axes. The default of -1 asks for no share of spare room: in
        // the horizontal test the first item keeps its height of 50, while items with a factor of
        // 1 or 3 are stretched to 130.
        element.flexibleWidth = flexible;
        element.flexibleHeight = flexible;
        return element;
    }
    // An item's rectangle as (x from the group's left, y down from its top, width, height).
    static Rect Placed(const LayoutElement& item, const RectTransform& group) {
        const RectTransform& rect = *RectTransform::Of(item.transform);
        const Vec2 topLeft(group.GetWorldCorners()[1]);
        const Rect bounds = rect.WorldBounds();
        // World y points up while the expected values count down, so the distance is taken from
        // the group's top edge to the item's top edge, which is bounds.y plus the height.
        return {bounds.x - topLeft.x, topLeft.y - (bounds.y + bounds.height), bounds.width,
                bounds.height};
    }
    static void ExpectRect(const Rect& actual, const Rect& expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-2f);
        EXPECT_NEAR(actual.y, expected.y, 1e-2f);
        EXPECT_NEAR(actual.width, expected.width, 1e-2f);
        EXPECT_NEAR(actual.height, expected.height, 1e-2f);
    }
};

TEST_F(LayoutTest, HorizontalGroupSharesWidthByPreferenceAndFlexibility) {
    RectTransform& group = Group({1000, 200});
    auto& row = group.gameObject.AddComponent<HorizontalLayoutGroup>();
    // The order is left, right, top, bottom: 10 + 20 is taken from the width and 30 + 40 from the
    // height, which leaves 970 x 130 inside.
    row.padding = {10, 20, 30, 40};
    row.spacing = 5;
    row.childForceExpandWidth = false;
    row.childForceExpandHeight = false;
    LayoutElement& a = Item(group, 100, 50);
    LayoutElement& b = Item(group, 200, 80, 1);
    LayoutElement& c = Item(group, 100, 300, 3);
    Layout();
    // 1000 - 30 padding - 10 spacing - 400 preferred = 560 to share 1:3.
    ExpectRect(Placed(a, group), {10, 30, 100, 50});
    // The left edge is 10 + 100 + 5 = 115, and the width is 200 + 560 / 4 = 340. The next item
    // starts at 115 + 340 + 5 = 460 and takes 100 + 420 = 520, ending at 980, just where the right
    // padding begins.
    ExpectRect(Placed(b, group), {115, 30, 340, 130});
    ExpectRect(Placed(c, group), {460, 30, 520, 130});  // flexible heights fill the inner 130

    // The group reports what its children need.
    EXPECT_NEAR(row.GetPreferredSize(0), 30 + 10 + 400, 1e-3f);
    // Across the row the tallest child counts, not the sum. The answer is 370 although the group
    // is only 200 high, so the preferred size does not depend on the current one.
    EXPECT_NEAR(row.GetPreferredSize(1), 70 + 300, 1e-3f);

    // Short of room, children shrink from their preferred towards their minimum (0 here).
    group.SetSizeDelta({230, 200});
    Layout();
    // 230 - 30 padding - 10 spacing leaves 190 for children that would like 400. Only the total is
    // checked, so how the shortage is split between them stays open.
    EXPECT_NEAR(Placed(a, group).width + Placed(b, group).width + Placed(c, group).width, 190,
                1e-2f);
}

TEST_F(LayoutTest, VerticalGroupAlignsChildrenItDoesNotSize) {
    RectTransform& group = Group({400, 1000});
    auto& column = group.gameObject.AddComponent<VerticalLayoutGroup>();
    column.childControlWidth = false;
    column.childControlHeight = false;
    column.childForceExpandWidth = false;
    column.childForceExpandHeight = false;
    column.spacing = 10;
    column.childAlignment = TextAnchor::MiddleCenter;
    RectTransform& first = Element("First", &group);
    first.SetSizeDelta({100, 100});
    RectTransform& second = Element("Second", &group);
    second.SetSizeDelta({200, 50});
    // Neither the inactive child nor the one that ignores layout may take up room or a gap. If
    // either did, the content would be taller than 100 + 10 + 50 = 160 and both visible children
    // would start higher.
    Element("Hidden", &group).gameObject.SetActive(false);
    LayoutElement& ignored = Item(group, 999, 999);
    ignored.ignoreLayout = true;
    Layout();
    // 160 of content centred in 1000: starts 420 down.
    const Vec2 topLeft(group.GetWorldCorners()[1]);
    EXPECT_NEAR(topLeft.y - first.WorldBounds().Max().y, 420, 1e-2f);
    EXPECT_NEAR(first.WorldBounds().x - topLeft.x, 150, 1e-2f);
    // 420 + 100 for the first child + 10 spacing = 530.
    EXPECT_NEAR(topLeft.y - second.WorldBounds().Max().y, 530, 1e-2f);
    EXPECT_NEAR(second.Width(), 200, 1e-3f) << "uncontrolled children keep their size";
}

TEST_F(LayoutTest, GridFillsRowsFromTheStartCorner) {
    RectTransform& group = Group({350, 400});
    auto& grid = group.gameObject.AddComponent<GridLayoutGroup>();
    grid.cellSize = {100, 80};
    grid.spacing = {10, 20};
    std::vector<LayoutElement*> items;
    // The items state no preferred size, since the grid gives each child its cell size.
    for (int i = 0; i < 5; ++i) items.push_back(&Item(group, -1, -1));
    Layout();
    // Three columns fit in 350: rows of 3 and 2.
    ExpectRect(Placed(*items[0], group), {0, 0, 100, 80});
    ExpectRect(Placed(*items[2], group), {220, 0, 100, 80});
    ExpectRect(Placed(*items[3], group), {0, 100, 100, 80});

    // Only the filling order starts at the lower right. The block of 210 x 280 itself still sits
    // at the group's top left, so the first item lands at x = 100 + 10 and y = 2 * (80 + 20).
    grid.startCorner = GridLayoutGroup::Corner::LowerRight;
    grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = 2;
    Layout();
    // Two columns, three rows, filled from the bottom right.
    ExpectRect(Placed(*items[0], group), {110, 200, 100, 80});
    ExpectRect(Placed(*items[1], group), {0, 200, 100, 80});
    ExpectRect(Placed(*items[4], group), {110, 0, 100, 80});
    EXPECT_NEAR(grid.GetPreferredSize(1), 3 * 80 + 2 * 20, 1e-3f);
}

TEST_F(LayoutTest, ContentSizeFitterWrapsAGroupAndFollowsChanges) {
    RectTransform& group = Group({10, 10});
    auto& row = group.gameObject.AddComponent<HorizontalLayoutGroup>();
    row.spacing = 10;
    auto& fitter = group.gameObject.AddComponent<ContentSizeFitter>();
    fitter.horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    fitter.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    LayoutElement& a = Item(group, 120, 60);
    Item(group, 80, 90);
    Frame();
    // The width is 120 + 10 + 80 = 210 and the height is that of the taller child, 90. The
    // starting size of 10 x 10 has no influence.
    ExpectNear(group.Size(), {210, 90});

    // A tween on a preferred width (an expanding tab) reshapes the row on the next frame.
    a.preferredWidth = 220;
    Frame();
    ExpectNear(group.Size(), {310, 90});
    Element("Late", &group).gameObject.AddComponent<LayoutElement>().preferredWidth = 50;
    Frame();
    // A child added later brings its own width and one more gap: 310 + 10 + 50 = 370.
    EXPECT_NEAR(group.Size().x, 370, 1e-3f);
}

TEST_F(LayoutTest, NothingIsLaidOutAgainWhileNothingChanges) {
    RectTransform& group = Group({500, 500});
    group.gameObject.AddComponent<VerticalLayoutGroup>();
    Item(group, 100, 100);
    // The first frame does the initial layout, so the count read after it is a settled baseline.
    Frame();
    CanvasUpdateSystem& system = scene.System<CanvasUpdateSystem>();
    const long long before = system.RebuildCount();
    scene.Advance(0.5f);
    EXPECT_EQ(system.RebuildCount(), before);
    // A child that pulses in place does not move its row.
    group.transform.GetChild(0)->SetLocalScale({1.2f, 1.2f, 1});
    Frame();
    EXPECT_EQ(system.RebuildCount(), before);
    group.SetSizeDelta({600, 500});
    Frame();
    // Exactly one more: the resize must cause a rebuild, and that rebuild must not set off
    // another.
    EXPECT_EQ(system.RebuildCount(), before + 1);
}

TEST_F(LayoutTest, TextSizesItsRowAndWrappedTextItsHeight) {
    RectTransform& group = Group({400, 10});
    auto& column = group.gameObject.AddComponent<VerticalLayoutGroup>();
    column.childForceExpandHeight = false;
    auto& fitter = group.gameObject.AddComponent<ContentSizeFitter>();
    // Only the height is fitted. The width stays at 400, which is what the text has to wrap
    // against.
    fitter.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    Text& text = Element("Text", &group).gameObject.AddComponent<Text>();
    text.fontSize = 40;
    text.text = "one";
    Frame();
    const float oneLine = group.Height();
    EXPECT_GT(oneLine, 30);
    text.text = "a much longer label that has to wrap over several lines of this column";
    Frame();
    // More than 2.5 times the height of one line means that the text took at least three lines.
    EXPECT_GT(group.Height(), oneLine * 2.5f);
    EXPECT_NEAR(text.rectTransform().Height(), group.Height(), 1e-2f);
}

}  // namespace
}  // namespace zorvik::testing
