// The fade screen's three looks: when the view is covered (the closed step runs), when it is
// uncovered again (the finished step runs), and that the cover is invisible and lets touches
// through only once it is done.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/core.h"
#include "engine/core/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "game/ui/fade_panel.h"
#include "game/ui/ui_shell_builder.h"

namespace zorvik {
namespace {

// Plays each fade look in a headless scene advanced by fixed steps of this length, and checks when
// the two callbacks run and what state the cover is in around them. The fixture builds a bare
// panel by hand; Play records callback times and Run moves the clock, so a test calls Play first,
// then Run up to the moment it wants to inspect. The last test uses the panel from BuildFadePanel
// instead and checks its coverage from inside the closed callback, in several window sizes.
constexpr float kStep = 0.01f;

class FadePanelTest : public testing::Test {
protected:
    void SetUp() override {
        Screen::Set(1080, 1920);
        GameObject& root = scene.CreateGameObject("Canvas");
        root.AddComponent<Canvas>();
        GameObject& object = scene.CreateGameObject("Fade", &root.transform);
        RectTransform::Ensure(object).Stretch();
        group = &object.AddComponent<CanvasGroup>();
        // Part parents its objects to fade, so this pointer must be set before the first Part call
        // below.
        fade = &object.AddComponent<FadePanel>();
        fade->left = &Part("Left");
        fade->right = &Part("Right");
        fade->fullImage = &Part("Full").gameObject.AddComponent<Image>();
        fade->growImage = &Part("Grow").gameObject.AddComponent<Image>();
        // Starts inactive, so a test can tell that the alpha look itself switches the image on.
        fade->fullImage->gameObject.SetActive(false);
        scene.Start();
        scene.Step(kStep);
    }

    RectTransform& Part(const char* name) {
        GameObject& object = scene.CreateGameObject(name, &fade->transform);
        RectTransform& rect = RectTransform::Ensure(object);
        rect.Stretch();
        return rect;
    }

    // Plays the look, noting how long after the call each step ran.
    void Play(FadePanel::FadeType type) {
        fade->fadeType = type;
        const double start = Time::RealTime();
        // The callbacks run during later steps, after Play has returned, so start is captured by
        // value; a reference to it would dangle.
        fade->PlayFadeAnimation([this, start] { closedAt.push_back(Time::RealTime() - start); },
                                [this, start] { finishedAt.push_back(Time::RealTime() - start); });
    }
    void Run(float seconds) {
        // Stopping half a step early absorbs float rounding in elapsed, which could otherwise add
        // a step. Run(0.02f) from zero steps at 0 and 0.01, then stops because 0.02 is past 0.015.
        for (float end = elapsed + seconds; elapsed < end - kStep * 0.5f;) {
            scene.Step(kStep);
            elapsed += kStep;
        }
    }

    Scene scene;
    CanvasGroup* group = nullptr;
    FadePanel* fade = nullptr;
    // Sum of the steps made by Run, not scene time: the step in SetUp is not counted, and a test
    // may reset it to measure from a new call.
    float elapsed = 0;
    std::vector<float> closedAt;
    std::vector<float> finishedAt;
};

struct LookCase {
    FadePanel::FadeType type;
    float closed;    // seconds after the call
    float finished;  // seconds after the call
};

TEST_F(FadePanelTest, EachLookCoversThenUncoversOnItsOwnClock) {
    const LookCase cases[] = {
        {FadePanel::FadeType::HorizontalFade, 0.25f, 0.65f},
        {FadePanel::FadeType::VerticalFade, 0.5f, 1.0f},
        // The shrink waits one frame (here 0.01 s) at full cover.
        {FadePanel::FadeType::Grow, 0.25f, 0.51f},
    };
    for (const LookCase& c : cases) {
        SCOPED_TRACE(int(c.type));
        closedAt.clear();
        finishedAt.clear();
        // Restarting at zero makes elapsed the time since this look's call, which the subtraction
        // from c.finished below relies on.
        elapsed = 0;
        Play(c.type);
        // The group is opaque and blocks touches from the call itself, before a single step and
        // well before the cover has closed.
        EXPECT_FLOAT_EQ(group->alpha, 1);
        EXPECT_TRUE(group->blocksRaycasts);
        // Brackets the callback between one step before and one step after its due time. For the
        // horizontal look this runs to 0.24 s, where nothing may have happened, then to 0.26 s,
        // where closedAt must hold one entry near 0.25.
        Run(c.closed - 0.01f);
        EXPECT_TRUE(closedAt.empty());
        Run(0.02f);
        ASSERT_EQ(closedAt.size(), 1u);
        EXPECT_NEAR(closedAt[0], c.closed, 0.006f);
        Run(c.finished - elapsed - 0.01f);
        EXPECT_TRUE(finishedAt.empty());
        EXPECT_FLOAT_EQ(group->alpha, 1);
        EXPECT_TRUE(group->blocksRaycasts);
        Run(0.02f);
        ASSERT_EQ(finishedAt.size(), 1u);
        EXPECT_NEAR(finishedAt[0], c.finished, 0.006f);
        EXPECT_FLOAT_EQ(group->alpha, 0);
        EXPECT_FALSE(group->blocksRaycasts);
        // A further second shows that neither callback repeats once the look is over.
        Run(1.0f);
        EXPECT_EQ(closedAt.size(), 1u);
        EXPECT_EQ(finishedAt.size(), 1u);
    }
}

TEST_F(FadePanelTest, HalvesMeetInTheMiddleAndGoBackOffScreen) {
    fade->left->SetAnchoredPosition({12, 34});  // left over from elsewhere: reset by the look
    Play(FadePanel::FadeType::HorizontalFade);
    EXPECT_EQ(fade->left->AnchoredPosition(), Vec2(-780, 0));
    EXPECT_EQ(fade->right->AnchoredPosition(), Vec2(780, 0));
    // Falls between closing at 0.25 s and finishing at 0.65 s, while the halves still rest
    // together; the next run ends at 0.7 s, past the finish.
    Run(0.3f);
    EXPECT_EQ(fade->left->AnchoredPosition(), Vec2(0, 0));
    EXPECT_EQ(fade->right->AnchoredPosition(), Vec2(0, 0));
    Run(0.4f);
    EXPECT_EQ(fade->left->AnchoredPosition(), Vec2(-780, 0));
    EXPECT_EQ(fade->right->AnchoredPosition(), Vec2(780, 0));
}

TEST_F(FadePanelTest, AlphaFadeShowsTheImageAndLeavesItTransparent) {
    fade->fullImage->color = Rgba{0.2f, 0.4f, 0.6f, 1};
    Play(FadePanel::FadeType::VerticalFade);
    EXPECT_TRUE(fade->fullImage->gameObject.IsActiveSelf());
    // Halfway through the 0.5 s rise. The bounds are loose, so the test does not pin the easing
    // curve.
    Run(0.25f);
    const float rising = fade->fullImage->color.a;
    EXPECT_GT(rising, 0.3f);
    EXPECT_LT(rising, 1.0f);
    // Now at 0.51 s, just past full cover, where the fall may already have begun; hence a limit of
    // 0.95 and not exactly 1.
    Run(0.26f);
    EXPECT_GT(fade->fullImage->color.a, 0.95f);
    Run(0.6f);
    EXPECT_FLOAT_EQ(fade->fullImage->color.a, 0);
    EXPECT_FLOAT_EQ(fade->fullImage->color.r, 0.2f);
    EXPECT_FLOAT_EQ(fade->fullImage->color.b, 0.6f);
    EXPECT_TRUE(fade->fullImage->gameObject.IsActiveSelf());
}

TEST_F(FadePanelTest, GrowShapeCoversAtFiftyAndShrinksToNothing) {
    Play(FadePanel::FadeType::Grow);
    EXPECT_EQ(fade->growImage->transform.LocalScale(), Vec3(0, 0, 0));
    // One step after closing at 0.25 s the shape is still at full scale, because of the frame it
    // waits before shrinking. The next run reaches 0.52 s, past the finish at 0.51 s.
    Run(0.26f);
    EXPECT_EQ(fade->growImage->transform.LocalScale(), Vec3(50, 50, 50));
    Run(0.26f);
    EXPECT_EQ(fade->growImage->transform.LocalScale(), Vec3(0, 0, 0));
}

TEST_F(FadePanelTest, DurationSetsTheAlphaAndGrowClocks) {
    // The alpha look takes this long in each direction, so it closes by 0.21 s and finishes by
    // 0.41 s. Grow closes in half of it, by 0.11 s.
    fade->fadeDuration = 0.2f;
    Play(FadePanel::FadeType::VerticalFade);
    Run(0.21f);
    EXPECT_EQ(closedAt.size(), 1u);
    Run(0.2f);
    EXPECT_EQ(finishedAt.size(), 1u);
    Play(FadePanel::FadeType::Grow);
    Run(0.11f);
    // Two, because closedAt still holds the alpha look's entry.
    EXPECT_EQ(closedAt.size(), 2u);
}

TEST_F(FadePanelTest, WithoutCallbacksTheLookStillEndsClosed) {
    for (auto type : {FadePanel::FadeType::HorizontalFade, FadePanel::FadeType::VerticalFade,
                      FadePanel::FadeType::Grow}) {
        fade->fadeType = type;
        fade->PlayFadeAnimation(nullptr, nullptr);
        EXPECT_FLOAT_EQ(group->alpha, 1);
        // Longer than the slowest look, which finishes at 1.0 s.
        Run(1.2f);
        EXPECT_FLOAT_EQ(group->alpha, 0);
        EXPECT_FALSE(group->blocksRaycasts);
    }
}

TEST_F(FadePanelTest, MissingArtworkStillRunsBothSteps) {
    // The right half stays set, so one missing half is enough to take this path.
    fade->left = nullptr;
    fade->fullImage = nullptr;
    fade->growImage = nullptr;
    for (auto type : {FadePanel::FadeType::HorizontalFade, FadePanel::FadeType::VerticalFade,
                      FadePanel::FadeType::Grow})
        Play(type);
    // No step was run since the calls, so both callbacks must have run inside PlayFadeAnimation
    // itself.
    EXPECT_EQ(closedAt.size(), 3u);
    EXPECT_EQ(finishedAt.size(), 3u);
    EXPECT_FLOAT_EQ(group->alpha, 0);
}

// The shell's own cover in windows of every shape: at the moment the closed step runs, it hides
// every pixel of the screen, whichever look is chosen.
TEST(FadeCoverTest, TheShellsCoverHidesTheWholeWindowInEveryShape) {
    struct Window {
        int width, height;
    };
    const FadePanel::FadeType looks[] = {FadePanel::FadeType::HorizontalFade,
                                         FadePanel::FadeType::VerticalFade,
                                         FadePanel::FadeType::Grow};
    for (const Window window : {Window{540, 960}, Window{1280, 720}, Window{1920, 1080},
                                Window{3440, 1440}, Window{1080, 2400}}) {
        for (const FadePanel::FadeType look : looks) {
            SCOPED_TRACE(std::to_string(window.width) + "x" + std::to_string(window.height) +
                         " look " + std::to_string(int(look)));
            Screen::Set(window.width, window.height);
            Scene scene;
            UiShellContent::Fade content;
            content.fadeType = look;
            FadePanel& fade = BuildFadePanel(scene, content);
            scene.Start();
            scene.Step(kStep);
            const Vec2 screen = Screen::Size();
            bool covered = false;
            // Coverage is checked inside the callback because the cover may start to open soon
            // after it. The reference captures stay valid since the stepping loop below ends in
            // the same scope.
            fade.PlayFadeAnimation(
                [&] {
                    // Corners 0 and 2 are used as the lower and upper ends of the rectangle, with
                    // half a pixel of slack for rounding.
                    auto inside = [](const RectTransform& rect, const Vec2& point) {
                        const auto corners = rect.GetWorldCorners();
                        return point.x >= corners[0].x - 0.5f && point.x <= corners[2].x + 0.5f &&
                               point.y >= corners[0].y - 0.5f && point.y <= corners[2].y + 0.5f;
                    };
                    // The four corners are the points farthest out, and the centre is where the
                    // two halves meet.
                    const Vec2 points[] = {
                        {0, 0}, {screen.x, 0}, {0, screen.y}, screen, screen * 0.5f};
                    for (const Vec2& p : points) {
                        bool hidden = false;
                        if (look == FadePanel::FadeType::HorizontalFade)
                            hidden = inside(*fade.left, p) || inside(*fade.right, p);
                        if (look == FadePanel::FadeType::VerticalFade)
                            hidden = fade.fullImage->color.a > 0.99f &&
                                     inside(fade.fullImage->rectTransform(), p);
                        // The shape is treated as a circle as wide as its rectangle, so the
                        // rectangle reaching a corner is not enough. In a 3440x1440 window a
                        // centred circle needs a radius of about 1865 pixels to reach the corners.
                        if (look == FadePanel::FadeType::Grow) {
                            const RectTransform& shape = fade.growImage->rectTransform();
                            const auto c = shape.GetWorldCorners();
                            const Vec2 centre = (Vec2(c[0]) + Vec2(c[2])) * 0.5f;
                            hidden = glm::distance(centre, p) <= (c[2].x - c[0].x) * 0.5f;
                        }
                        EXPECT_TRUE(hidden) << "uncovered at " << p.x << ", " << p.y;
                    }
                    covered = true;
                },
                nullptr);
            // The limit of 200 steps, 2 s, turns a callback that never comes into a failed check
            // instead of an endless loop.
            for (int i = 0; i < 200 && !covered; ++i) scene.Step(kStep);
            EXPECT_TRUE(covered);
        }
    }
    // The screen size is global and outlives the scenes, so the last window's shape would leak
    // into later tests.
    Screen::Set(1080, 1920);
}

}  // namespace
}  // namespace zorvik
