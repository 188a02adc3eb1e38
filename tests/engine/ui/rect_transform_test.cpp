/*
 * Checks how a rectangle's anchors, pivot, anchored position and size delta turn into a local
 * rectangle, a transform position and world corners. Most tests hang children under the same 400 x
 * 200 parent, change one side of the relation and read the other. The table covers the plain
 * arithmetic, and the tests after it cover offsets, parent resizes, moves made directly on the
 * transform, reparenting, and rotation with scale. Reparenting is the one case here that runs
 * layout passes before reading results; the others read them straight after the change.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ui_fixture.h"

namespace zorvik::testing {
namespace {

class RectTransformTest : public UiTest {
protected:
    // A 400 x 200 parent centred on the canvas, pivot in its middle.
    RectTransform& Parent() {
        RectTransform& parent = Element("Parent");
        // Local positions of children count from the parent's pivot, so with the pivot in the
        // middle the parent's bottom left corner is (-200, -100) and its top right is (200, 100).
        parent.Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200});
        return parent;
    }
};

struct RectCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expectedRect;   // local, from the pivot
    Vec2 expectedLocal;  // the transform's local position in the parent (from its pivot)
};

TEST_F(RectTransformTest, RectAndPositionFollowAnchorsPivotAndSize) {
    // The size is the anchor span times the parent's size plus sizeDelta. The rectangle starts at
    // minus pivot times size. The local position is the point inside the anchor box picked by the
    // pivot, plus the anchored position. For the strip at the top, the size is 400 + 0 by 0 + 40,
    // the rectangle starts at (-0.5 * 400, -1 * 40) = (-200, -40), and the position is (0, 100 -
    // 5) = (0, 95).
    const RectCase cases[] = {
        {"centred point",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 50},
         {-50, -25, 100, 50},
         {0, 0}},
        {"bottom left corner, pivot there",
         {0, 0},
         {0, 0},
         {0, 0},
         {10, 20},
         {100, 50},
         {0, 0, 100, 50},
         {-190, -80}},
        {"top right corner, pivot top right",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -20},
         {100, 50},
         {-100, -50, 100, 50},
         {190, 80}},
        {"stretched, insets 10",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-20, -20},
         {-190, -90, 380, 180},
         {0, 0}},
        {"stretched, pivot bottom left",
         {0, 0},
         {1, 1},
         {0, 0},
         {10, 10},
         {-20, -20},
         {0, 0, 380, 180},
         {-190, -90}},
        {"stretched across, fixed height at the top",
         {0, 1},
         {1, 1},
         {0.5f, 1},
         {0, -5},
         {0, 40},
         {-200, -40, 400, 40},
         {0, 95}},
        {"left half",
         {0, 0},
         {0.5f, 1},
         {0.5f, 0.5f},
         {0, 0},
         {0, 0},
         {-100, -100, 200, 200},
         {-100, 0}},
        {"pivot outside the rectangle",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {2, -1},
         {0, 0},
         {10, 10},
         {-20, 10, 10, 10},
         {0, 0}},
    };
    RectTransform& parent = Parent();
    for (const RectCase& c : cases) {
        // Names the row of the table in a failure message, as the checks below are shared by all
        // rows.
        SCOPED_TRACE(c.name);
        RectTransform& child = Element(c.name, &parent);
        child.Set(c.anchorMin, c.anchorMax, c.pivot, c.anchoredPosition, c.sizeDelta);
        const Rect rect = child.GetRect();
        ExpectNear(rect.Min(), c.expectedRect.Min());
        ExpectNear(rect.Size(), c.expectedRect.Size());
        ExpectNear(Vec2(child.transform.LocalPosition()), c.expectedLocal);
        // Reading the anchored position back must return what was set, whatever the anchors and
        // pivot are.
        ExpectNear(child.AnchoredPosition(), c.anchoredPosition);
    }
}

TEST_F(RectTransformTest, OffsetsAreTheCornersFromTheAnchorBox) {
    RectTransform& parent = Parent();
    RectTransform& child = Element("Child", &parent);
    // An off-centre pivot makes the test stricter: changing one offset alters both size and
    // anchored position, and the pivot decides how the change is divided between them.
    child.Set({0, 0}, {1, 1}, {0.3f, 0.7f}, {0, 0}, {0, 0});
    child.SetOffsetMin({10, 20});
    child.SetOffsetMax({-30, -40});
    // Read only after both are set, so this also shows that setting the maximum left the minimum
    // alone.
    ExpectNear(child.OffsetMin(), {10, 20});
    ExpectNear(child.OffsetMax(), {-30, -40});
    const auto corners = child.GetWorldCorners();
    const Vec2 parentMin(parent.GetWorldCorners()[0]);
    ExpectNear(Vec2(corners[0]) - parentMin, {10, 20});
    ExpectNear(Vec2(corners[2]) - parentMin, {400 - 30, 200 - 40});

    child.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Right, 15, 60);
    // The inset is measured inwards from the parent's right edge, so the child's right edge is at
    // 400 - 15 = 385, and with a width of 60 its left edge is at 325.
    EXPECT_NEAR(child.GetWorldCorners()[2].x - parentMin.x, 400 - 15, 1e-3f);
    EXPECT_NEAR(child.Width(), 60, 1e-3f);
}

TEST_F(RectTransformTest, ChildrenKeepTheirAnchoredPlaceWhenTheParentResizes) {
    RectTransform& parent = Parent();
    RectTransform& corner = Element("Corner", &parent);
    corner.Place({1, 1}, {50, 50}, {-10, -10});
    RectTransform& fill = Element("Fill", &parent);
    fill.Stretch({5, 5}, {5, 5});
    RectTransform& grandchild = Element("Grandchild", &fill);
    grandchild.Place({1, 0}, {20, 20});

    parent.SetSizeDelta({800, 300});
    // Taken after the resize: the parent's pivot is in its middle, so growing it also moves its
    // bottom left corner.
    const Vec2 parentMin(parent.GetWorldCorners()[0]);
    // The corner item stays 10 in from the new top right: (800 - 10, 300 - 10).
    ExpectNear(Vec2(corner.transform.Position()) - parentMin, {790, 290});
    ExpectNear(fill.Size(), {790, 290});
    // Two levels down, the resize still arrives: the lower right corner of the filling child is 5
    // in from the parent's, at (800 - 5, 5).
    ExpectNear(Vec2(grandchild.transform.Position()) - parentMin, {795, 5});
    ExpectNear(corner.AnchoredPosition(), {-10, -10});
}

TEST_F(RectTransformTest, MovingTheTransformMovesTheAnchoredPosition) {
    // Local-move tweens drive the transform; the rectangle reads the move back.
    RectTransform& parent = Parent();
    RectTransform& child = Element("Child", &parent);
    child.Place({0, 0}, {10, 10}, {30, 40});
    child.transform.SetLocalPosition({0, 0, 0});
    // Local (0, 0) is the parent's middle, and the child is anchored to the bottom left corner,
    // which is 200 to the left and 100 below. The earlier (30, 40) is replaced, not added to.
    ExpectNear(child.AnchoredPosition(), {200, 100});
}

TEST_F(RectTransformTest, ReparentingThroughTheTransformIsCaughtUpByTheFrame) {
    RectTransform& small = Parent();
    RectTransform& wide = Element("Wide");
    wide.Place({0.5f, 0.5f}, {1000, 200});
    RectTransform& panel = Element("Panel", &small);
    panel.Stretch();
    RectTransform& badge = Element("Badge", &panel);
    badge.Place({1, 0.5f}, {20, 20});
    // Objects with no rectangle moving parents (the 3D scene's) change nothing on the UI, and the
    // frame looks at the moved elements alone; past what it remembers, it walks everything.
    GameObject& holder = scene.CreateGameObject("Holder");
    std::vector<Transform*> plain;
    for (int i = 0; i < 40; ++i) plain.push_back(&scene.CreateGameObject("Plain").transform);

    // Quiet frames first: the walk that catches the move must still run after them, each time.
    Layout();
    // The number says how many plain objects change parent both before and after the panel does,
    // so the panel's move sits among 0, 6 or 80 unrelated ones. The panel swaps sides in each
    // round: wide, small, wide, small.
    for (const int others : {0, 0, 3, 40}) {
        Layout();
        RectTransform& target = panel.transform.Parent() == &small.transform ? wide : small;
        for (int i = 0; i < others; ++i) plain[std::size_t(i)]->SetParent(&holder.transform);
        panel.transform.SetParent(&target.transform, false);
        for (int i = 0; i < others; ++i) plain[std::size_t(i)]->SetParent(nullptr);
        Layout();
        // The panel is stretched, so its width must be that of its new parent.
        EXPECT_NEAR(panel.Width(), &target == &wide ? 1000 : 400, 1e-3f) << others;
        // The badge did not change parent itself, but it is anchored to the panel's right edge and
        // has to follow when the panel's width changes.
        EXPECT_NEAR(badge.transform.Position().x, target.GetWorldCorners()[2].x, 1e-3f)
            << others << " other moves";
    }
}

TEST_F(RectTransformTest, WorldCornersTurnAndScaleWithTheTransform) {
    RectTransform& parent = Parent();
    RectTransform& child = Element("Child", &parent);
    child.Place({0.5f, 0.5f}, {100, 20});
    child.transform.SetLocalEulerAngles({0, 0, 90});  // counter-clockwise on the screen
    child.transform.SetLocalScale({2, 2, 1});
    // Corners keep their local order under rotation: index 0 is still the local bottom left,
    // although after the quarter turn it appears at the lower right on the screen.
    const auto corners = child.GetWorldCorners();
    const Vec2 centre(parent.transform.Position());
    // The local bottom left (-50, -10) turns to (10, -50) and doubles.
    ExpectNear(Vec2(corners[0]) - centre, {20, -100}, 1e-2f);
}

}  // namespace
}  // namespace zorvik::testing
