// The UI's small motions: the button press and its touch area, the staggered pop-in of a panel,
// and the shine sweep.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/core.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/render/ui_pointer_claims.h"
#include "engine/services/haptics_service.h"
#include "engine/store/player_prefs.h"
#include "engine/store/store.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/player_pref_keys.h"
#include "game/ui/button_animator.h"
#include "game/ui/panel_animator.h"
#include "game/ui/shine_effect.h"

namespace zorvik {
namespace {

// Drives the button, panel and shine animations through a real scene in steps of 10 ms and
// compares scales, material values and counters with the expected timing. MotionTest resets the
// shared store, screen, input, pointer claims and haptics, then owns a scene with one canvas.
// PanelAnimatorTest and ShineTest add their own objects to it, and their Build helpers also start
// the scene, while the button tests start it themselves after MakeButton. From there a test
// advances time with Frame or Run and looks at the result between steps.
constexpr float kFrame = 0.01f;

class MotionTest : public testing::Test {
protected:
    void SetUp() override {
        Store::OpenInMemory();
        Screen::Set(1080, 1920);
        Input::Reset();
        UiPointerClaims::Reset();
        HapticsService::Clear();
        canvas = &scene.CreateGameObject("Canvas").AddComponent<Canvas>();
    }
    void TearDown() override {
        Input::Reset();
        Store::Close();
    }
    // The scene steps first and the input frame moves on afterwards, so a pointer event given just
    // before the call is there for this step to handle.
    void Frame() {
        scene.Step(kFrame);
        Input::BeginFrame();
    }
    void Run(float seconds) {
        // Rounded to whole frames because seconds / kFrame can land just under a whole number in
        // float, and plain truncation would then lose a frame. Run(0.19f) makes 19 steps.
        for (int i = 0; i < int(std::lround(seconds / kFrame)); ++i) Frame();
    }
    // A 400 x 200 button at the centre of the screen, with the animator.
    void MakeButton() {
        GameObject& object = scene.CreateGameObject("Button", &canvas->transform);
        RectTransform::Ensure(object).Place({0.5f, 0.5f}, {400, 200});
        object.AddComponent<Image>();
        button = &object.AddComponent<Button>();
        animator = &object.AddComponent<ButtonAnimator>();
    }
    // Reads x alone; the tests take the button's scale to be uniform.
    float Scale() const { return button->transform.LocalScale().x; }
    // The touch area's size on the screen: its own size times the button's scale.
    float AreaWidthOnScreen() const {
        // The area is a child of the button, so the button's scale shrinks it too. At scale 0.8
        // the area must be 500 wide in its own units to cover 400 on the screen.
        return animator->clickableAreaPlaceholder->rectTransform().SizeDelta().x * Scale();
    }

    // Destroyed with the fixture, that is after TearDown has already closed the store.
    Scene scene;
    Canvas* canvas = nullptr;
    Button* button = nullptr;
    ButtonAnimator* animator = nullptr;
};

// The middle of the 1080 x 1920 screen set in SetUp, which is where MakeButton puts its button, so
// a pointer here hits it.
const Vec2 kCentre{540, 960};

TEST_F(MotionTest, ButtonAnimatorMakesAnInvisibleTouchAreaOfTheButtonsSize) {
    MakeButton();
    scene.Start();
    Image* area = animator->clickableAreaPlaceholder.Get();
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->gameObject.name, "ClickableArea");
    EXPECT_EQ(area->transform.Parent(), &button->transform);
    // Fully transparent and yet a raycast target: the area takes touches without showing.
    EXPECT_EQ(area->color, (Rgba{0, 0, 0, 0}));
    EXPECT_TRUE(area->raycastTarget);
    const RectTransform& rect = area->rectTransform();
    EXPECT_EQ(rect.AnchorMin(), Vec2(0.5f));
    EXPECT_EQ(rect.AnchorMax(), Vec2(0.5f));
    EXPECT_EQ(rect.Pivot(), Vec2(0.5f));
    EXPECT_EQ(rect.AnchoredPosition(), Vec2(0));
    EXPECT_EQ(rect.SizeDelta(), Vec2(400, 200));
}

TEST_F(MotionTest, PressShrinksWithAPulseAndReleaseBouncesBack) {
    MakeButton();
    scene.Start();
    int clicks = 0;
    button->onClick.Subscribe(this, &clicks, [&] { ++clicks; });
    Input::PointerDown(0, kCentre);
    Frame();
    EXPECT_EQ(HapticsService::Count(HapticType::LightImpact), 1);
    Run(0.1f);
    EXPECT_LT(Scale(), 1.0f);
    // With the 0.1 s above this makes 0.21 s since the press frame, by which time the shrink has
    // come to rest at 0.8. The touch area must have grown in its own units by the inverse, 1 / 0.8
    // = 1.25.
    Run(0.11f);
    EXPECT_NEAR(Scale(), 0.8f, 1e-4f);
    EXPECT_NEAR(AreaWidthOnScreen(), 400, 0.5f);
    Input::PointerUp(0, kCentre);
    Frame();
    EXPECT_EQ(clicks, 1);
    Run(0.21f);
    EXPECT_NEAR(Scale(), 1.0f, 1e-4f);
    EXPECT_NEAR(AreaWidthOnScreen(), 400, 0.5f);
    EXPECT_EQ(HapticsService::TotalCount(), 1);  // no pulse on release
}

TEST_F(MotionTest, WithVibrationSwitchedOffAPressShrinksWithoutAPulse) {
    // Stored before the button exists, so the animator finds vibration off no matter when it reads
    // the setting.
    PlayerPrefs::SetInt(PlayerPrefKeys::IsVibrationEnabled, 0);
    MakeButton();
    scene.Start();
    Input::PointerDown(0, kCentre);
    Frame();
    EXPECT_EQ(HapticsService::TotalCount(), 0);
    Run(0.21f);
    EXPECT_NEAR(Scale(), 0.8f, 1e-4f) << "the press still shows";
}

TEST_F(MotionTest, QuickTapNeverLetsTheTouchAreaShrinkBelowTheResting) {
    MakeButton();
    scene.Start();
    Input::PointerDown(0, kCentre);
    Frame();
    // Together with the press frame this is about 0.06 s, well before the shrink ends, so the
    // release has to take over from a scale somewhere between 1 and 0.8.
    Run(0.05f);
    const float shrunkTo = Scale();
    EXPECT_LT(shrunkTo, 1.0f);
    Input::PointerUp(0, kCentre);
    Frame();
    // Checked in every frame and not just at the end, because the button's scale and the area's
    // size both change and must stay in step. 25 frames are 0.25 s, enough for the bounce to
    // settle.
    for (int i = 0; i < 25; ++i) {
        Frame();
        EXPECT_GE(AreaWidthOnScreen(), 400 - 0.5f);
    }
    EXPECT_NEAR(Scale(), 1.0f, 1e-4f);
}

TEST_F(MotionTest, ButtonThatCannotBePressedDoesNotMove) {
    for (bool disableComponent : {false, true}) {
        SCOPED_TRACE(disableComponent ? "disabled" : "not interactable");
        HapticsService::Clear();
        MakeButton();
        // Both passes use the same scene. It is started in the first one, and the second adds its
        // button while the scene is already running.
        if (!scene.IsStarted()) scene.Start();
        if (disableComponent) {
            button->SetEnabled(false);
        } else {
            button->interactable = false;
        }
        PointerEventData data;
        // Calls the handler directly instead of going through Input, so the animator's own check
        // is tested and not the event system's choice of target.
        animator->OnPointerDown(data);
        Run(0.3f);
        EXPECT_FLOAT_EQ(Scale(), 1.0f);
        EXPECT_EQ(HapticsService::TotalCount(), 0);
        // Takes this pass's button off the canvas. The button and animator pointers are stale from
        // here until MakeButton sets them again.
        scene.DestroyImmediate(button->gameObject);
    }
}

// A panel whose content has five elements that pop in: images and texts, with one plain child
// that is left alone.
class PanelAnimatorTest : public MotionTest {
protected:
    void Build(int images) {
        content = &scene.CreateGameObject("Content", &canvas->transform);
        RectTransform::Ensure(*content).Stretch();
        for (int i = 0; i < images; ++i) {
            GameObject& element = scene.CreateGameObject("Element", &content->transform);
            RectTransform::Ensure(element);
            // Each element gets its own resting scale (1, 1.5, 2, ...), so an animation that
            // simply ended at 1 would be caught.
            element.transform.SetLocalScale(Vec3(1.0f + 0.5f * float(i)));
            if (i % 2) {
                element.AddComponent<Text>();
            } else {
                element.AddComponent<Image>();
            }
            elements.push_back(&element.transform);
        }
        // Has neither an Image nor a Text, so the automatic selection is expected to pass it over.
        GameObject& plain = scene.CreateGameObject("Plain", &content->transform);
        RectTransform::Ensure(plain);
        plainChild = &plain.transform;
        animator = &content->AddComponent<PanelAnimator>();
        scene.Start();
    }
    float ScaleOf(int i) const { return elements[std::size_t(i)]->LocalScale().x; }
    // Has to match the scale given in Build; element 4, for example, rests at 3.
    float Resting(int i) const { return 1.0f + 0.5f * float(i); }

    GameObject* content = nullptr;
    std::vector<Transform*> elements;
    Transform* plainChild = nullptr;
    // Hides MotionTest::animator: in these tests the name means the panel's animator, and the
    // button members of the base stay null.
    PanelAnimator* animator = nullptr;
};

TEST_F(PanelAnimatorTest, ElementsPopInOneAfterAnotherAndTheCompletionComesLast) {
    Build(5);
    int completions = 0, finished = 0;
    animator->OnAnimationFinished.Subscribe(this, &finished, [&] { ++finished; });
    animator->AnimatePanelOpen([&] {
        ++completions;
        EXPECT_EQ(finished, 0);  // the callback runs before the event
    });
    ASSERT_EQ(animator->animatedTransforms.size(), 5u);
    EXPECT_EQ(plainChild->LocalScale(), Vec3(1));
    // All five are at zero as soon as the call returns, before any frame has run. Otherwise the
    // later ones would stand at full size until their turn came.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(ScaleOf(i), 0) << i;
    // Element i starts at 0.2 i and takes 0.4 s (the last one 0.6 s).
    Run(0.19f);
    EXPECT_GT(ScaleOf(0), 0);
    EXPECT_EQ(ScaleOf(1), 0);
    // Now at 0.41 s: element 0 ended at 0.4 s, while element 1 began at 0.2 s and is still
    // growing.
    Run(0.22f);
    EXPECT_NEAR(ScaleOf(0), Resting(0), 1e-4f);
    EXPECT_GT(ScaleOf(1), 0);
    Run(0.39f);  // 0.8 s
    EXPECT_EQ(ScaleOf(4), 0);
    Run(0.55f);  // 1.35 s
    // The last element runs from 0.8 s to 1.4 s, so it is not yet at rest here. The difference
    // counts in both directions, as the scale may be above or below its resting value.
    EXPECT_GT(std::abs(ScaleOf(4) - Resting(4)), 1e-4f);
    EXPECT_EQ(completions, 0);
    Run(0.06f);  // 1.41 s
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(ScaleOf(i), Resting(i), 1e-4f) << i;
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(finished, 1);
}

TEST_F(PanelAnimatorTest, SingleElementTakesHalfAsLongAgain) {
    Build(1);
    int completions = 0;
    animator->AnimatePanelOpen([&] { ++completions; });
    // A lone element is also the last one, so it takes 0.6 s instead of 0.4 s. The checks stand
    // one frame either side of that, at 0.59 s and 0.61 s.
    Run(0.59f);
    EXPECT_LT(ScaleOf(0), Resting(0) * 1.2f);
    EXPECT_EQ(completions, 0);
    Run(0.02f);
    EXPECT_EQ(completions, 1);
    EXPECT_NEAR(ScaleOf(0), Resting(0), 1e-4f);
}

TEST_F(PanelAnimatorTest, SecondPopInRestartsFromNothingWithTheRecordedScales) {
    Build(3);
    int completions = 0;
    animator->AnimatePanelOpen([&] { ++completions; });
    Run(0.5f);
    // At 0.5 s element 0 is at rest and elements 1 and 2 are in motion. Taking the current scales
    // as the resting ones here would leave those two at the wrong size for good.
    animator->AnimatePanelOpen([&] { ++completions; });
    for (int i = 0; i < 3; ++i) EXPECT_EQ(ScaleOf(i), 0) << i;
    Run(0.3f);  // the first call's completion (at 1.0 s) has not come yet
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(ScaleOf(2), 0);  // held back by the new stagger, not popped by the old one
    // 1.1 s after the first call, whose completion was due at 0.4 + 0.6 = 1.0 s. The second call's
    // completion is due at 1.5 s, which the next Run passes.
    Run(0.3f);
    EXPECT_EQ(completions, 1);
    Run(0.6f);
    EXPECT_EQ(completions, 2);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(ScaleOf(i), Resting(i), 1e-4f) << i;
}

TEST_F(PanelAnimatorTest, AuthoredElementsAreUsedAsGiven) {
    Build(3);
    // With the automatic selection off the list is taken as it stands: the plain child is animated
    // although it has no graphic, and elements[1], which is not listed, keeps its scale.
    animator->autoSelectAnimatedObjects = false;
    animator->animatedTransforms = {plainChild, elements[0]};
    animator->AnimatePanelOpen(nullptr);
    EXPECT_EQ(plainChild->LocalScale(), Vec3(0));
    EXPECT_EQ(ScaleOf(0), 0);
    EXPECT_EQ(ScaleOf(1), Resting(1));
    Run(1.0f);
    EXPECT_NEAR(plainChild->LocalScale().x, 1, 1e-4f);
}

class ShineTest : public MotionTest {
protected:
    void Build(ShineEffect::ShineAnimationType type) {
        GameObject& object = scene.CreateGameObject("Shiny", &canvas->transform);
        RectTransform::Ensure(object);
        image = &object.AddComponent<Image>();
        image->material = UiMaterial::Create(UiMaterial::Effect::Shine);
        shine = &object.AddComponent<ShineEffect>();
        // Type and speed are set before the scene starts, so the sweep begun on enable already
        // uses them.
        shine->shineAnimationType = type;
        shine->shineSpeed = 2;  // half a second a sweep
        scene.Start();
    }
    // The -1 lies outside the sweep's range of 0 to 1, so a location that was never written cannot
    // pass for a real one.
    float Location() const { return image->material->GetFloat("_ShineLocation", -1); }

    Image* image = nullptr;
    ShineEffect* shine = nullptr;
};

TEST_F(ShineTest, FirstFrameWritesTheLookAndASingleSweepCrossesOnce) {
    Build(ShineEffect::ShineAnimationType::OnEnableSingle);
    // Changed after the scene has started, so the test only passes if the first frame writes the
    // width to the material.
    shine->shineWidth = 0.3f;
    Frame();
    EXPECT_FLOAT_EQ(image->material->GetFloat("_ShineWidth"), 0.3f);
    EXPECT_FLOAT_EQ(image->material->GetFloat("_ShinePower"), 0.5f);
    EXPECT_EQ(image->material->GetColor("_ShineColor"), Rgba::White());
    // 0.25 s in all, half of the 0.5 s sweep. One frame moves the location by 0.02, so the
    // tolerance is about half a frame.
    Run(0.24f);
    EXPECT_NEAR(Location(), 0.5f, 0.011f);  // linear
    Run(0.3f);
    EXPECT_FLOAT_EQ(Location(), 1);
    EXPECT_FALSE(shine->IsShining());
}

TEST_F(ShineTest, LoopingSweepSurvivesADisableAndIsReplacedOnEnable) {
    Build(ShineEffect::ShineAnimationType::OnEnableLoop);
    // One full sweep of 0.5 s and 0.2 s of the next, which gives 0.2 / 0.5 = 0.4.
    Run(0.7f);
    EXPECT_NEAR(Location(), 0.4f, 0.03f);  // second pass, restarted from 0
    // Disabling leaves a looping sweep running: 0.1 s later the location has moved on by 0.2, to
    // 0.6.
    shine->SetEnabled(false);
    EXPECT_TRUE(shine->IsShining());
    Run(0.1f);
    EXPECT_NEAR(Location(), 0.6f, 0.03f);
    shine->SetEnabled(true);
    EXPECT_FLOAT_EQ(Location(), 0);
    // Kill returns how many tweens it ended; 2 would mean that enabling had started a sweep beside
    // the old one.
    EXPECT_EQ(tween::Kill(*shine), 1);  // exactly one sweep was running
}

TEST_F(ShineTest, SingleSweepStopsWhenDisabledAndManualWaitsToBeAsked) {
    Build(ShineEffect::ShineAnimationType::OnEnableSingle);
    Run(0.2f);
    // The sweep was at about 0.4 here. Disabling ends a single sweep and puts the location back to
    // 0, so no streak is left standing.
    shine->SetEnabled(false);
    EXPECT_FALSE(shine->IsShining());
    EXPECT_FLOAT_EQ(Location(), 0);

    shine->shineAnimationType = ShineEffect::ShineAnimationType::Manual;
    shine->SetEnabled(true);
    Run(0.2f);
    EXPECT_FALSE(shine->IsShining());
    shine->PlayShine(false);
    // 0.3 s of a 0.5 s sweep brings the location to about 0.6.
    Run(0.3f);
    EXPECT_GT(Location(), 0.5f);
}

}  // namespace
}  // namespace zorvik
