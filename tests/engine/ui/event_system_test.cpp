/*
 * Drives the UI's pointer handling with made-up touches and checks which element reacts. Each test
 * places boxes on the fixture's canvas, then either asks the event system what lies under a point
 * or sends presses, moves and releases. In the second case the handlers write to one shared log,
 * and comparing that log as a whole checks the order of calls as well as who was called. The tests
 * on claims and on the 3D block check the other side: what the UI leaves for the game world.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/pointer_handlers.h"
#include "ui_fixture.h"

namespace zorvik::testing {
namespace {

// Writes every pointer event it gets into a shared log, with its object's name.
class PointerLog : public Component,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerClickHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler {
public:
    explicit PointerLog(std::vector<std::string>& log) : _log(log) {}
    void OnPointerDown(PointerEventData&) override { Write("down"); }
    void OnPointerUp(PointerEventData&) override { Write("up"); }
    void OnPointerClick(PointerEventData&) override { Write("click"); }
    void OnBeginDrag(PointerEventData&) override { Write("begin"); }
    void OnDrag(PointerEventData&) override { Write("drag"); }
    void OnEndDrag(PointerEventData&) override { Write("end"); }

private:
    // An entry is the object's name, a space and the event, so a press on "front" reads "front
    // down". The expected lists in the tests depend on this exact form.
    void Write(const char* what) { _log.push_back(gameObject.name + " " + what); }
    // A reference to the test's list, not a copy: loggers on several objects append to the same
    // list, which is what shows the order of calls across objects.
    std::vector<std::string>& _log;
};

class EventSystemTest : public UiTest {
protected:
    // Makes a box that also logs. The logger sits on the image's own object, so the name given
    // here is the first word of its entries.
    Image& Target(const std::string& name, const Rect& rect, RectTransform* parent = nullptr) {
        Image& image = Box(name, rect, parent);
        image.gameObject.AddComponent<PointerLog>(log);
        return image;
    }
    std::vector<std::string> log;
};

TEST_F(EventSystemTest, TheTopmostBlockingElementTakesThePointer) {
    Image& back = Target("back", {100, 100, 400, 400});
    Image& front = Target("front", {200, 200, 400, 400});
    Image& glass = Box("glass", {0, 0, 1080, 1920});  // later sibling over everything, but
    glass.raycastTarget = false;                      // decoration lets touches through
    Frame();

    // The point lies in back (100 to 500) and in front (200 to 600), and front is the later
    // sibling. The glass covers it too but is no raycast target.
    EXPECT_EQ(Events().Raycast({300, 300}), &front);
    EXPECT_EQ(Events().Raycast({150, 150}), &back);
    // Outside both boxes but still under the glass, so a null result shows that the glass is not
    // returned even when nothing else is there.
    EXPECT_EQ(Events().Raycast({700, 700}), nullptr);
    // The full list runs from the topmost element down, and the glass is missing from it as well.
    EXPECT_EQ(Events().RaycastAll({300, 300}), (std::vector<Graphic*>{&front, &back}));

    // Sibling order is drawing order: moving the back box last puts it on top.
    back.transform.SetAsLastSibling();
    // No frame runs between the reorder and this raycast, so the hit test has to see the new
    // sibling order at once.
    EXPECT_EQ(Events().Raycast({300, 300}), &back);
    // A child draws over its parent.
    Image& child = Target("child", {0, 0, 50, 50}, &back.rectTransform());
    // The child's rectangle is relative to back, which starts at 100, so it covers 100 to 150 and
    // contains this point.
    EXPECT_EQ(Events().Raycast({110, 110}), &child);
}

TEST_F(EventSystemTest, InvisibleImagesStillTakeTouches) {
    Image& area = Target("area", {0, 0, 500, 500});
    // Only the colour becomes transparent; raycastTarget is left alone, and that flag, not the
    // alpha, decides whether the image is hit.
    area.color = Rgba::Clear();
    Tap({100, 100});
    EXPECT_EQ(log, (std::vector<std::string>{"area down", "area up", "area click"}));
}

TEST_F(EventSystemTest, CanvasGroupSwitchesPassOrStopThePointer) {
    Image& under = Target("under", {0, 0, 1080, 1920});
    RectTransform& panel = Element("panel");
    panel.Stretch();
    CanvasGroup& group = panel.gameObject.AddComponent<CanvasGroup>();
    Image& cover = Box("cover", {0, 0, 1080, 1920}, &panel);
    Button& button = cover.gameObject.AddComponent<Button>();
    int clicks = 0;
    button.onClick.Subscribe(this, &clicks, [&clicks] { ++clicks; });
    Frame();

    // Each row sets the two switches of the panel's group and gives the element a raycast should
    // hit and the clicks one tap should bring to the button on cover.
    struct Case {
        bool interactable, blocks;
        Graphic* hit;
        int clicks;
    } cases[] = {
        {true, true, &cover, 1},
        {false, true, &cover, 0},  // shown but frozen: touches stop here and do nothing
        {true, false, &under, 0},  // see-through: touches reach what is behind
        {false, false, &under, 0},
    };
    for (const Case& c : cases) {
        // Names the row in any failure message, since the checks below share the same lines for
        // all four rows.
        SCOPED_TRACE(std::string("interactable ") + (c.interactable ? "on" : "off") + ", blocks " +
                     (c.blocks ? "on" : "off"));
        group.interactable = c.interactable;
        group.blocksRaycasts = c.blocks;
        // The same button and counter serve every row, so the count starts again from zero.
        clicks = 0;
        EXPECT_EQ(Events().Raycast({500, 500}), c.hit);
        Tap({500, 500});
        EXPECT_EQ(clicks, c.clicks);
        // Follows the interactable switch alone: in the third row the button still counts as
        // interactable although touches pass it by.
        EXPECT_EQ(button.IsInteractable(), c.interactable);
    }

    // A group that ignores its parents decides alone.
    group.blocksRaycasts = false;
    // The panel's group now has both switches off, so cover can be hit only because its own group
    // no longer asks the one above.
    CanvasGroup& own = cover.gameObject.AddComponent<CanvasGroup>();
    own.ignoreParentGroups = true;
    EXPECT_EQ(Events().Raycast({500, 500}), &cover);
}

TEST_F(EventSystemTest, ClickFiresOnReleaseInsideThePressedElementOnly) {
    Target("a", {0, 0, 300, 300});
    Target("b", {600, 0, 300, 300});

    Down({100, 100});
    MoveTo({105, 100});
    // The finger has moved 10 units in all since the press, too little to start a drag, so the log
    // has no drag entries.
    Up({110, 100});
    EXPECT_EQ(log, (std::vector<std::string>{"a down", "a up", "a click"}));

    // Released over another element: the pressed one hears the release, nobody clicks.
    log.clear();
    Down({100, 100});
    // The release comes with no move before it. Although it lands 600 units away on b, no drag is
    // logged, and b hears nothing.
    Up({700, 100});
    EXPECT_EQ(log, (std::vector<std::string>{"a down", "a up"}));

    // Pressed outside, released on it: nothing at all.
    log.clear();
    Down({500, 1000});
    // What a finger may click is settled when it goes down. This one went down on empty canvas, so
    // the release on a has no pressed element to report to.
    Up({100, 100});
    EXPECT_TRUE(log.empty());

    // Dragging out and back in still clicks: the drag stayed with the pressed element.
    log.clear();
    Down({100, 100});
    // This point is past the right edge of a (300) and short of b (600). The move logs begin and
    // the first drag, the way back logs the second; a release then gives up and click before end.
    MoveTo({450, 100});
    MoveTo({100, 100});
    Up({100, 100});
    EXPECT_EQ(log, (std::vector<std::string>{"a down", "a begin", "a drag", "a drag", "a up",
                                             "a click", "a end"}));
}

TEST_F(EventSystemTest, APressAndReleaseInOneFrameIsStillATap) {
    Target("a", {0, 0, 300, 300});
    // Both events are queued before the single frame runs, so the press must be handled in full
    // before the release in the same step; looking only at the final state of the finger would
    // lose the tap.
    Input::PointerDown(0, {100, 100});
    Input::PointerUp(0, {100, 100});
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"a down", "a up", "a click"}));
}

TEST_F(EventSystemTest, DragsGoToTheNearestDragHandlerAndCancelTheClickOfAnother) {
    Image& list = Box("list", {0, 0, 1080, 1920});
    list.gameObject.AddComponent<PointerLog>(log);
    // A row inside the list that handles presses but not drags.
    Image& row = Box("row", {0, 0, 1080, 200}, &list.rectTransform());
    // Has no drag interfaces, so the search for a drag handler has to go on from the row to its
    // parent, the list.
    struct Pressable : Component, PointerDownHandler, PointerUpHandler, PointerClickHandler {
        std::vector<std::string>* log;
        void OnPointerDown(PointerEventData&) override { log->push_back("row down"); }
        void OnPointerUp(PointerEventData&) override { log->push_back("row up"); }
        void OnPointerClick(PointerEventData&) override { log->push_back("row click"); }
    };
    row.gameObject.AddComponent<Pressable>().log = &log;

    Down({100, 100});
    MoveTo({100, 105});  // under the threshold
    // Now 60 units from the press, so the drag starts: the list gets begin, the row gets its up
    // because its press is cancelled, and the list gets the first drag. The move to 200 brings the
    // second drag, and the real release brings only end, with no second up and no click for the
    // row.
    MoveTo({100, 160});
    MoveTo({100, 200});
    Up({100, 200});
    EXPECT_EQ(log, (std::vector<std::string>{"row down", "list begin", "row up", "list drag",
                                             "list drag", "list end"}));
}

TEST_F(EventSystemTest, FingersThatWentDownOnTheUiAreClaimedFromThe3dInput) {
    Target("button", {0, 0, 300, 300});
    Frame();
    // Finger 0 presses the button, finger 1 presses the game world, in the same frame.
    Input::PointerDown(0, {100, 100});
    Input::PointerDown(1, {800, 1500});
    // Steps the scene directly instead of calling Frame(), so that the claims can be read before
    // Input::BeginFrame() is called.
    scene.Step(kFrame);
    // IsEventClaimed takes the place of an event in this frame's queue, while IsFingerClaimed
    // takes a finger's number. Here the two happen to agree, since finger 0 was queued first.
    EXPECT_TRUE(UiPointerClaims::IsEventClaimed(0));
    EXPECT_FALSE(UiPointerClaims::IsEventClaimed(1));
    EXPECT_TRUE(UiPointerClaims::IsFingerClaimed(0));
    EXPECT_FALSE(UiPointerClaims::IsFingerClaimed(1));
    EXPECT_TRUE(Events().IsPointerOverGameObject(0));
    EXPECT_FALSE(Events().IsPointerOverGameObject(1));
    Input::BeginFrame();

    // The world finger is released over the button: it stays the world's.
    Input::PointerUp(1, {100, 100});
    Input::PointerUp(0, {800, 1500});
    scene.Step(kFrame);
    // The releases were queued in the other order: event 0 is finger 1, which belongs to the
    // world, and event 1 is finger 0, which the UI still claims for its release. After that
    // release finger 0 itself is no longer claimed.
    EXPECT_FALSE(UiPointerClaims::IsEventClaimed(0));
    EXPECT_TRUE(UiPointerClaims::IsEventClaimed(1));
    EXPECT_FALSE(UiPointerClaims::IsFingerClaimed(0));
    // Finger 0 came up away from the button, so there is an up but no click, and finger 1's
    // release over the button adds nothing.
    EXPECT_EQ(log, (std::vector<std::string>{"button down", "button up"}));
    Input::BeginFrame();

    // Claims belong to their frame.
    scene.Step(kFrame);
    EXPECT_FALSE(UiPointerClaims::IsEventClaimed(1));
}

TEST_F(EventSystemTest, TheWorldBehindTheUiOnlyGetsWhatTheUiLeft) {
    struct Block : Component, PointerTarget {
        int downs = 0, taps = 0;
        void OnMouseDown() override { ++downs; }
        void OnMouseUpAsButton() override { ++taps; }
    };
    GameObject& eye = scene.CreateGameObject("Camera");
    eye.AddComponent<Camera>();
    eye.transform.SetPosition({0, 0, -10});
    GameObject& cube = scene.CreateGameObject("Block");
    cube.AddComponent<BoxCollider>().size = {4, 4, 4};
    Block& block = cube.AddComponent<Block>();
    scene.System<InputSystem>();
    // Covers 440 to 640 across and 860 to 1060 up, so the tap at (540, 960) hits its centre, with
    // the block behind it.
    Image& button = Target("button", {440, 860, 200, 200});  // over the block, mid-screen
    Frame();

    Tap({540, 960});
    EXPECT_EQ(log, (std::vector<std::string>{"button down", "button up", "button click"}));
    EXPECT_EQ(block.downs, 0);

    button.rectTransform().SetAnchoredPosition({0, 0});  // out of the way
    Tap({540, 960});
    EXPECT_EQ(block.downs, 1);
    EXPECT_EQ(block.taps, 1);
    // Still the three entries of the first tap: the second one reached the block and not the
    // button.
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(EventSystemTest, MasksClipTouchesToo) {
    Image& viewport = Box("viewport", {0, 0, 500, 500});
    viewport.gameObject.AddComponent<Mask>();
    // With the viewport itself out of the raycast, a hit at (400, 400) can only be the child
    // inside it.
    viewport.raycastTarget = false;
    Target("inside", {0, 0, 1000, 1000}, &viewport.rectTransform());
    Frame();
    EXPECT_NE(Events().Raycast({400, 400}), nullptr);
    // The child reaches to 1000 and would be hit here; only the viewport's edge at 500 stops the
    // touch.
    EXPECT_EQ(Events().Raycast({700, 700}), nullptr);
}

TEST_F(EventSystemTest, HandlersMayDestroyWhatWasPressed) {
    Image& area = Target("area", {0, 0, 300, 300});
    Button& button = area.gameObject.AddComponent<Button>();
    // The click destroys the object that is being clicked, while the event system is still
    // delivering the release to it.
    button.onClick.Subscribe(this, &button, [&] { Destroy(area.gameObject); });
    Tap({100, 100});
    // Looked up by name because area and button must not be used once the object is destroyed.
    EXPECT_EQ(scene.Find("area"), nullptr);
    Tap({100, 100});  // nothing left to press; nothing breaks
}

}  // namespace
}  // namespace zorvik::testing
