// The road from start to the menu: the intro's wait, the loading bar's two timed halves with
// their tips, and the menu's tap-to-start hint.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/core/screen.h"
#include "engine/store/store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/core/game_manager.h"
#include "game/ui/casual_menu_panel.h"
#include "game/ui/intro_panel.h"
#include "game/ui/loading_panel.h"
#include "game/ui/ui_manager.h"

namespace zorvik {
namespace {

// Takes a scene holding a game manager, a UI manager and three panels through start-up in steps of
// this length, checking the state, the visible panel and the bar at chosen times. SetUp wires
// everything but starts nothing, so a test can still change the waits or the tips before Begin
// starts the scene and runs the first frame. RunUntil then steps to a time counted from Begin, so
// its arguments are absolute and do not add up. Left alone, the states move from Intro to Loading
// to Menu; the hint test asks for its states directly.
constexpr float kFrame = 1.0f / 60.0f;

TEST(LoadingPanelText, PercentIsCutOffNeverRounded) {
    const std::pair<float, const char*> cases[] = {
        {0.0f, "0%"},    {0.254f, "25%"},  {0.5f, "50%"},
        {0.999f, "99%"}, {0.9999f, "99%"}, {1.0f, "100%"},
    };
    // 0.254 is 25.4 percent and gives 25%; 0.9999 is 99.99 and still gives 99%, so 100% is kept
    // for a finished bar.
    for (const auto& [progress, text] : cases)
        EXPECT_EQ(LoadingPanel::ProgressText(progress), text);
}

// The intro, loading and menu panels under a UI manager, and the game manager that moves the
// states on, as at a real start.
class StartupTest : public testing::Test {
protected:
    void SetUp() override {
        Store::OpenInMemory();
        Screen::Set(1080, 1920);
        // A fixed seed makes random draws repeat from run to run; the tests still ask only that a
        // tip comes from the list.
        Random::Seed(11);
        manager = &scene.CreateGameObject("GameManager").AddComponent<GameManager>();
        Canvas& canvas = scene.CreateGameObject("Canvas").AddComponent<Canvas>();
        ui = &scene.CreateGameObject("UIManager").AddComponent<UIManager>();
        intro = &Panel<IntroPanel>(canvas, "Intro");
        loading = &Panel<LoadingPanel>(canvas, "Loading");
        loading->slider = &Child(loading->transform, "Bar").AddComponent<Slider>();
        loading->loadingText = &Child(loading->transform, "Percent").AddComponent<Text>();
        loading->loadingInfo = &Child(loading->transform, "Tip").AddComponent<Text>();
        loading->loadingInfos = {"Tip one", "Tip two", "Tip three"};
        menu = &Panel<CasualMenuPanel>(canvas, "Menu");
        menu->tapToStartText = &Child(menu->transform, "TapToStart").AddComponent<Text>();
        // Only these three slots are filled. The hint test also enters Gameplay, which has no
        // panel here.
        ui->introPanel = intro;
        ui->loadingPanel = loading;
        ui->menuPanel = menu;
    }
    void TearDown() override { Store::Close(); }

    GameObject& Child(Transform& parent, const char* name) {
        GameObject& object = scene.CreateGameObject(name, &parent);
        RectTransform::Ensure(object);
        return object;
    }
    template <class T>
    T& Panel(Canvas& canvas, const char* name) {
        GameObject& object = Child(canvas.transform, name);
        object.AddComponent<CanvasGroup>();
        return object.AddComponent<T>();
    }
    void Begin() {
        // Taken before the first step, so that frame counts towards the times given to RunUntil.
        started = Time::RealTime();
        scene.Start();
        scene.Step(kFrame);
    }
    // Steps until `seconds` after the start of the first frame, when the intro came up.
    void RunUntil(double seconds) {
        while (Time::RealTime() - started < seconds - 1e-6) scene.Step(kFrame);
    }
    int Percent() const {
        const std::string& text = loading->loadingText->text;
        // std::stoi stops at the percent sign, so "49%" reads as 49. It throws on empty text,
        // hence the -1 for a label not yet written.
        return text.empty() ? -1 : std::stoi(text);
    }

    Scene scene;
    GameManager* manager = nullptr;
    UIManager* ui = nullptr;
    IntroPanel* intro = nullptr;
    LoadingPanel* loading = nullptr;
    CasualMenuPanel* menu = nullptr;
    double started = 0;
};

TEST_F(StartupTest, IntroWaitsItsTimeThenLoadingRunsBothHalvesThenTheMenuOpens) {
    Begin();
    EXPECT_EQ(manager->CurrentGameState(), GameState::Intro);
    EXPECT_TRUE(intro->IsShown());
    // RunUntil can overshoot by just under a frame, about 0.017 s, so 0.98 still ends before the
    // intro's 1 s wait is over.
    RunUntil(0.98);
    EXPECT_EQ(manager->CurrentGameState(), GameState::Intro);
    RunUntil(1.02);
    ASSERT_EQ(manager->CurrentGameState(), GameState::Loading);
    EXPECT_TRUE(loading->IsShown());
    EXPECT_FALSE(intro->IsShown());
    const double loadingFrom = Time::RealTime() - started;

    // Seconds into the loading, and the percentage the bar shows then.
    struct Reading {
        double at;
        int low, high;
    };
    // The readings fit 10 s from 0 to 50, a hold of 0.5 s, then 10 s from 50 to 100. At 15.5 the
    // second half is 5 s in: 50 + 25 = 75, or 74 if a frame boundary falls just short.
    const Reading readings[] = {
        {0.1, 0, 1},     {5.0, 24, 25},  {9.9, 49, 49},  {10.2, 50, 50},
        {10.45, 50, 50}, {15.5, 74, 75}, {20.4, 99, 99},
    };
    for (const Reading& r : readings) {
        RunUntil(loadingFrom + r.at);
        SCOPED_TRACE(r.at);
        EXPECT_GE(Percent(), r.low);
        EXPECT_LE(Percent(), r.high);
        // The middle of the range as a fraction: (24 + 25) * 0.005 = 0.245. The tolerance covers
        // the part of a percent that the text cuts off.
        EXPECT_NEAR(loading->slider->Value(), (r.low + r.high) * 0.005f, 0.012f);
        EXPECT_EQ(manager->CurrentGameState(), GameState::Loading);
    }
    RunUntil(loadingFrom + 20.55);
    EXPECT_EQ(loading->loadingText->text, "100%");
    EXPECT_EQ(manager->CurrentGameState(), GameState::Menu);
    EXPECT_TRUE(menu->IsShown());
    EXPECT_FALSE(loading->IsShown());
}

TEST_F(StartupTest, EachHalfShowsATipFromTheList) {
    // The length of each half in seconds. Loading comes up at about 1 s, so the first half ends
    // near 2 and the hold near 2.5.
    loading->startWaitTime = 1;
    Begin();
    RunUntil(1.1);
    ASSERT_TRUE(loading->IsShown());
    const auto& tips = loading->loadingInfos;
    const auto IsTip = [&](const std::string& text) {
        return std::find(tips.begin(), tips.end(), text) != tips.end();
    };
    EXPECT_TRUE(IsTip(loading->loadingInfo->text));
    // Not a tip, so the later check passes only if the second half wrote a new text. Comparing
    // with the first tip would not do, as the same one may be drawn twice.
    loading->loadingInfo->text = "stale";
    RunUntil(2.6);  // past the first half and the hold
    EXPECT_TRUE(IsTip(loading->loadingInfo->text));
}

TEST_F(StartupTest, HidingTheLoadingScreenEarlyMeansItNeverOpensTheMenu) {
    loading->startWaitTime = 1;
    Begin();
    RunUntil(1.5);
    ASSERT_TRUE(loading->IsShown());
    loading->HidePanel(false);
    // A full run would have ended at about 3.5 s: two halves of 1 s and the hold, after the
    // intro's 1 s.
    RunUntil(5);
    EXPECT_EQ(manager->CurrentGameState(), GameState::Loading);
    EXPECT_FALSE(loading->gameObject.IsActiveSelf());
}

TEST_F(StartupTest, EveryShowStartsTheBarAfresh) {
    loading->startWaitTime = 1;
    Begin();
    RunUntil(2.0);
    ASSERT_GE(Percent(), 49);
    // Hidden and shown again with no frame between, so the new run has to start from 0 and not
    // from the 50 already reached.
    loading->HidePanel(false);
    loading->ShowPanel();
    scene.Step(kFrame);
    EXPECT_LE(Percent(), 2);
    // A fresh run takes 1 + 0.5 + 1 = 2.5 s from the second show.
    RunUntil(2.0 + 2.6);
    EXPECT_EQ(manager->CurrentGameState(), GameState::Menu);
}

TEST_F(StartupTest, LoadingWithoutTipsStillRuns) {
    loading->startWaitTime = 0.5f;
    // With an empty list there is no tip to pick, and the run must still reach the menu.
    loading->loadingInfos.clear();
    Begin();
    RunUntil(1.0 + 1.6);
    EXPECT_EQ(manager->CurrentGameState(), GameState::Menu);
}

TEST_F(StartupTest, TapToStartHintComesUpFourSecondsAfterEachShow) {
    Begin();
    // Jumps from the intro straight to the menu, so the loading time plays no part.
    manager->ChangeCurrentGameState(GameState::Menu, nullptr);
    GameObject& hint = menu->tapToStartText->gameObject;
    const double shownAt = Time::RealTime() - started;
    EXPECT_FALSE(hint.IsActiveSelf());
    RunUntil(shownAt + 3.98);
    EXPECT_FALSE(hint.IsActiveSelf());
    RunUntil(shownAt + 4.02);
    EXPECT_TRUE(hint.IsActiveSelf());

    // Leave and come back after 3 s: the first show's call, still pending, brings the hint back
    // one second later, not four.
    manager->ChangeCurrentGameState(GameState::Gameplay, nullptr);
    manager->ChangeCurrentGameState(GameState::Menu, nullptr);
    // The earlier call has already fired, so this show's call is the one pending. It is due at
    // first + 4; the call of the show at first + 3 would come at first + 7.
    const double first = Time::RealTime() - started;
    RunUntil(first + 3.0);
    manager->ChangeCurrentGameState(GameState::Gameplay, nullptr);
    manager->ChangeCurrentGameState(GameState::Menu, nullptr);
    EXPECT_FALSE(hint.IsActiveSelf());
    RunUntil(first + 4.02);
    EXPECT_TRUE(hint.IsActiveSelf());
}

}  // namespace
}  // namespace zorvik
