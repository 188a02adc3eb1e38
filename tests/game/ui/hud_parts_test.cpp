// The smaller parts of the HUD family: the screens' sounds, the hand cursor, the tap-to-start
// area, the success screen's pop-in order as authored, and the HUD's settings file.

#include "engine/audio/audio_clip.h"
#include "engine/platform/paths.h"
#include "game/feedback/audio_controller.h"
#include "tests/game/ui/hud_fixture.h"

namespace zorvik::test {
namespace {

// Checks parts of the HUD one at a time, from a whole game in play down to a settings parser fed a
// literal. Tests on the fixture call Build, which starts the scene and leaves the game in Intro,
// then drive the game manager and read states, widgets or sounds after stepped frames. The others
// make a local Hud for its fresh store, input and clock and add just the objects they look at. The
// settings tests need no scene: they check the returned value together with what was gathered in
// ContentErrors.
class HudSoundsTest : public HudTest {
protected:
    // Runs before the test body calls Build, so the audio controller is already in the scene when
    // Build starts it.
    void SetUp() override {
        AudioController& audio = scene.CreateGameObject("Audio").AddComponent<AudioController>();
        auto clip = AudioClip::FromSamples("beep", 1, std::vector<float>(4800, 0.1f));
        for (AudioType type : {AudioType::Success, AudioType::Fail})
            audio.audioInfoData.audioInfos[type] = {clip, 1, 1, 0};
        controller = &audio;
    }
    // Both types share one clip, so a sound is told apart by the source that plays it, not by its
    // content.
    bool Playing(AudioType type) const { return controller->SourceOf(type)->IsPlaying(); }

    AudioController* controller = nullptr;
};

// Each round loses once and wins once on the same built scene, so round 1 shows panels that have
// already been up before.
TEST_F(HudSoundsTest, EachScreenPlaysItsSoundOnEveryShow) {
    // With a single block on the stage, one TakeBlock is enough to win.
    Build(5, 0, {StageLayout({2, 1, 1}).Block(TileColor::Red, {0, 0, 0}, {1, 0, 0})});
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Silences both sources first; otherwise a sound still running from the round before could
        // satisfy the checks below.
        controller->SourceOf(AudioType::Success)->Stop();
        controller->SourceOf(AudioType::Fail)->Stop();
        StartPlaying();
        Frame();
        // The restart button is the short way to a lost level. Advance(0.3f) then steps 18 frames
        // of 1/60 s before the state is read.
        Tap(*gameplayPanel->restartButton);
        Advance(0.3f);
        ASSERT_EQ(State(), GameState::FinishFail);
        EXPECT_TRUE(Playing(AudioType::Fail));
        EXPECT_FALSE(Playing(AudioType::Success));
        Tap(*failPanel->retryButton);

        // After the retry button no OpenMenu is needed, so this calls only the second half of
        // StartPlaying.
        Manager().CheckConnectionAndStartGameplay();
        Frame();
        // The cell names the whole block, so both of its tiles leave and the grid is empty.
        TakeBlock({0, 0, 0});
        Advance(1.1f);
        ASSERT_EQ(State(), GameState::FinishSuccess);
        EXPECT_TRUE(Playing(AudioType::Success));
        // Brings the game back from the success screen so that the next round can call
        // StartPlaying again.
        Manager().ReturnMenu();
    }
}

TEST(HandController, FollowsTheFingerAndPressesOnlyWhenSwitchedOn) {
    for (const bool handActive : {true, false}) {
        SCOPED_TRACE(handActive ? "switched on" : "switched off");
        Hud hud;
        Scene& scene = hud.scene;
        GameManager& manager = scene.CreateGameObject("Game").AddComponent<GameManager>();
        // Set before scene.Start, so the hand finds this case's value from its first frame on.
        manager.handActive = handActive;
        HandController& hand = BuildHandController(scene, HudSettings{});
        scene.Start();
        hud.Frame();
        // Taken after the first frame, so the later comparison is with the place the hand settles
        // in by itself.
        const Vec3 resting = hand.transform.Position();

        // Hud::Frame steps the scene and only then calls Input::BeginFrame, so input has to be
        // posted before the frame that should see it.
        Input::PointerDown(0, {300, 700});
        hud.Frame();
        EXPECT_EQ(hand.IsFollowing(), handActive);
        // Off in both cases: switched on, the pressed image takes its place; switched off, neither
        // image shows.
        EXPECT_EQ(hand.normalHand->IsEnabled(), false);
        EXPECT_EQ(hand.handDown->IsEnabled(), handActive);
        if (handActive) {
            EXPECT_LT(glm::distance(Vec2(hand.transform.Position()), Vec2(300, 700)), 0.01f);
        } else {
            EXPECT_EQ(hand.transform.Position(), resting) << "it never moves";
        }

        // Move and release get a frame each, so the hand has to reach the new point while the
        // finger is still down and stay there after it lifts.
        Input::PointerMove(0, {500, 900});
        hud.Frame();
        Input::PointerUp(0, {500, 900});
        hud.Frame();
        EXPECT_EQ(hand.normalHand->IsEnabled(), handActive);
        EXPECT_FALSE(hand.handDown->IsEnabled());
        if (handActive)
            EXPECT_LT(glm::distance(Vec2(hand.transform.Position()), Vec2(500, 900)), 0.01f);
        else
            EXPECT_EQ(hand.transform.Position(), resting);
    }
}

TEST_F(HudTest, ATouchOnTheStartAreaStartsTheLevel) {
    Build(2, 0, {ThreeFreeBlocks()});
    Manager().OpenMenu();
    // Added to a scene that is already running, so it gets a frame of its own before the touch
    // arrives.
    TapToStart& area = BuildTapToStart(canvas->transform);
    Frame();
    ASSERT_EQ(State(), GameState::Menu);
    EXPECT_FALSE(Gameplay().IsActive);
    // No PointerUp follows, so a start that waited for a complete click would fail here.
    Input::PointerDown(0, {540, 400});
    Frame();
    EXPECT_EQ(State(), GameState::Gameplay) << "on the finger going down, not on its release";
    EXPECT_TRUE(Gameplay().IsActive);
    EXPECT_TRUE(gameplayPanel->IsShown());
    (void)area;
}

// The success screen's own set-up, on a bare panel whose authored pop-in ends elsewhere.
TEST(FinishSuccessPanel, WithoutTheMultiplierTheContinueButtonTakesTheLastPlaceOfThePopIn) {
    for (const bool autoSelect : {false, true}) {
        SCOPED_TRACE(autoSelect ? "elements picked by the animator" : "authored elements");
        Hud hud;
        Scene& scene = hud.scene;
        GameObject& root = scene.CreateGameObject("Success");
        FinishSuccessPanel& panel = root.AddComponent<FinishSuccessPanel>();
        PanelAnimator& animator =
            scene.CreateGameObject("Content", &root.transform).AddComponent<PanelAnimator>();
        GameObject& title = scene.CreateGameObject("Title", &animator.transform);
        GameObject& stars = scene.CreateGameObject("Stars", &animator.transform);
        GameObject& next = scene.CreateGameObject("Continue", &animator.transform);
        animator.autoSelectAnimatedObjects = autoSelect;
        animator.animatedTransforms = {&title.transform, &stars.transform};
        // Everything is wired before scene.Start because the list is read straight after it, with
        // no frame stepped in between.
        panel.rewardPanelActive = false;
        panel.panelAnimator = &animator;
        panel.continueButton = &next.AddComponent<Button>();
        scene.Start();
        // Authored, {Title, Stars} becomes {Title, Continue}: the last entry is replaced, not
        // added to, so the size stays 2. With the animator picking, the list still ends in Stars.
        const Transform* last = animator.animatedTransforms.back().Get();
        EXPECT_EQ(last, autoSelect ? &stars.transform : &next.transform);
        EXPECT_EQ(animator.animatedTransforms.size(), 2u);
    }
}

// The reward multiplier's card as the success screen lays it out: the amount it shows, the base
// gold, the hub of the needle and the claim button's "free" badge each keep a place of their own.
TEST(RewardMultiplierCard, ItsLabelsDoNotCoverOneAnother) {
    Hud hud;
    Canvas& canvas = hud.scene.CreateGameObject("Canvas").AddComponent<Canvas>();
    RewardMultiplier& multiplier = BuildRewardMultiplier(canvas.transform, HudSettings{}, {});
    // A wrong path is reported by name and gives an empty Rect instead of a null dereference, so
    // the loops below carry on.
    auto bounds = [&](const char* path) {
        Transform* found = multiplier.transform.Find(path);
        EXPECT_NE(found, nullptr) << path;
        return found ? RectTransform::Ensure(found->gameObject).WorldBounds() : Rect{};
    };
    // The comparisons are strict, so rectangles that only share an edge do not count: one ending
    // at x = 100 and one starting at 100 pass.
    auto overlap = [](const Rect& a, const Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
               b.y < a.y + a.height;
    };
    const char* pieces[] = {"MultiplierText", "GoldEarned", "Hub", "ClaimButton/FreeText"};
    for (const char* a : pieces)
        for (const char* b : pieces)
            if (std::string(a) < b) {
                // The string comparison above lets each pair through in one order only and drops a
                // piece paired with itself, so four pieces give six checks.
                EXPECT_FALSE(overlap(bounds(a), bounds(b))) << a << " / " << b;
            }
    // The badge is a child of the button and is left out here; only the labels outside the button
    // must stay clear of it.
    for (const char* label : {"MultiplierText", "GoldEarned"})
        EXPECT_FALSE(overlap(bounds(label), bounds("ClaimButton"))) << label;
}

TEST(HudSettings, TheShippedFileReadsAsTheDefaults) {
    ContentErrors errors;
    const auto read =
        HudSettings::Load(Paths::Content("ui/hud.json"), errors, "content/ui/hud.json");
    ASSERT_TRUE(read) << errors.Summary();
    EXPECT_TRUE(errors.Warnings().empty());
    const HudSettings defaults;
    // The prices are compared with plain numbers, so changing them in the file fails here even
    // when the struct's defaults change along with it.
    EXPECT_EQ(read->gameplay.undoPrice, 50);
    EXPECT_EQ(read->gameplay.shufflePrice, 100);
    EXPECT_EQ(read->finishSuccess.rewardPanelActive, defaults.finishSuccess.rewardPanelActive);
    EXPECT_EQ(read->finishFail.skipButtonActive, defaults.finishFail.skipButtonActive);
    EXPECT_EQ(read->finishSuccess.confetti.endColor, defaults.finishSuccess.confetti.endColor);
    EXPECT_EQ(read->sprites.handPressed, defaults.sprites.handPressed);
}

TEST(HudSettings, AnEmptyDocumentKeepsEveryDefaultAndLeftOutMembersKeepTheirs) {
    ContentErrors errors;
    const auto empty = HudSettings::Read(nlohmann::json::object(), "hud.json", errors);
    ASSERT_TRUE(empty) << errors.Summary();
    EXPECT_EQ(empty->gameplay.undoPrice, 50);
    // Defaults hold per member, not per section: naming shufflePrice leaves undoPrice beside it at
    // 50.
    const auto partial = HudSettings::Read(
        nlohmann::json::parse(R"({"gameplay": {"shufflePrice": 120}})"), "hud.json", errors);
    ASSERT_TRUE(partial) << errors.Summary();
    EXPECT_EQ(partial->gameplay.shufflePrice, 120);
    EXPECT_EQ(partial->gameplay.undoPrice, 50);
}

TEST(HudSettings, ABadFileIsRefusedWithTheFieldAndTheReason) {
    struct Case {
        const char* json;
        const char* path;
        const char* says;
    };
    // Each row breaks one rule: a range, a type, a colour format, or a pair such as [9, 3] whose
    // low end is above its high end. A misspelt name is refused too, so a typo cannot quietly
    // leave a default in force.
    const Case cases[] = {
        {R"({"gameplay": {"undoPrice": 0}})", "gameplay.undoPrice", "at least 1"},
        {R"({"gameplay": {"undoPrice": "fifty"}})", "gameplay.undoPrice", "fifty"},
        {R"({"gameplay": {"undoPrise": 50}})", "gameplay.undoPrise", "not a known field"},
        {R"({"gameplay": {"handBobDuration": 0}})", "gameplay.handBobDuration", "0.05"},
        {R"({"finishSuccess": {"rewardPanelActive": 1}})", "finishSuccess.rewardPanelActive", ""},
        {R"({"finishSuccess": {"confetti": {"speed": [9, 3]}}})", "finishSuccess.confetti.speed",
         "low <= high"},
        {R"({"finishSuccess": {"confetti": {"colorA": "pink"}}})", "finishSuccess.confetti.colorA",
         "#rrggbb"},
        {R"({"finishSuccess": {"confetti": {"burst": -1}}})", "finishSuccess.confetti.burst",
         "0 or more"},
        {R"({"finishFail": []})", "finishFail", "object"},
        {R"({"sprites": {"hand": 3}})", "sprites.hand", ""},
        {R"([1, 2])", "", "object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        ContentErrors errors;
        EXPECT_FALSE(HudSettings::Read(nlohmann::json::parse(c.json), "hud.json", errors));
        // One bad field must give exactly one error, with no follow-ups. The assert also guards
        // the [0] accesses below.
        ASSERT_EQ(errors.Errors().size(), 1u) << errors.Summary();
        EXPECT_EQ(errors.Errors()[0].file, "hud.json");
        EXPECT_EQ(errors.Errors()[0].path, c.path);
        // Only a fragment of the message is required, so the rest of its wording may change
        // freely.
        EXPECT_NE(errors.Errors()[0].message.find(c.says), std::string::npos)
            << errors.Errors()[0].message;
    }
}

TEST(HudSettings, AMissingOrBrokenFileIsAnErrorNotACrash) {
    ContentErrors missing;
    EXPECT_FALSE(HudSettings::Load("/nonexistent/hud.json", missing, "content/ui/hud.json"));
    EXPECT_TRUE(missing.HasErrors());
    ContentErrors errors;
    // This text is valid JSON, so parsing succeeds and it is Read that has to turn down a value
    // that is not an object.
    EXPECT_FALSE(HudSettings::Read(nlohmann::json::parse("null"), "hud.json", errors));
    EXPECT_TRUE(errors.HasErrors());
}

}  // namespace
}  // namespace zorvik::test
