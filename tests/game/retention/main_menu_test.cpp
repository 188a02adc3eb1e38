// The main page's once-per-second ticker: when it fires, what time it follows, and when it stops.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/core.h"
#include "engine/core/time.h"
#include "game/retention/main_menu.h"

namespace zorvik {
namespace {

// Steps a scene in frames of 0.1 s and checks in which of them the page raises its per-second
// event. The listener sits on an object of its own, so hiding the page leaves it alone, and it
// notes the frame of each tick to let a test check the moment as well as the count. The fixture
// subscribes while the page is still off, so a tick raised during activation is caught too.
class Listener : public Component {
public:
    std::vector<long long> frames;
    void Tick() { frames.push_back(Time::FrameCount()); }
};

class MainMenuTest : public testing::Test {
protected:
    void SetUp() override {
        Time::SetTimeScale(1);
        GameObject& object = scene.CreateGameObject("MainMenuPage");
        menu = &object.AddComponent<MainMenu>();
        listener = &scene.CreateGameObject("Listener").AddComponent<Listener>();
        menu->onMainMenuUpdatePerSecond.Subscribe(listener, &Listener::Tick);
        object.SetActive(false);
        scene.Start();
    }
    // The time scale is global, so the paused test must not leave its zero to the next one.
    void TearDown() override { Time::SetTimeScale(1); }

    // Frames of 0.1 s of real time.
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) scene.Step(0.1f);
    }
    int Ticks() const { return int(listener->frames.size()); }

    Scene scene;
    MainMenu* menu = nullptr;
    Listener* listener = nullptr;
};

TEST_F(MainMenuTest, TicksInTheFrameThePageComesUpThenEveryRealSecond) {
    Step(3);
    EXPECT_EQ(Ticks(), 0) << "no tick while the page is off";
    const long long frame = Time::FrameCount();
    menu->gameObject.SetActive(true);
    ASSERT_EQ(Ticks(), 1);
    EXPECT_EQ(listener->frames[0], frame);
    Step(9);  // 0.9 s
    EXPECT_EQ(Ticks(), 1);
    Step(2);  // 1.1 s
    EXPECT_EQ(Ticks(), 2);
    Step(10);
    EXPECT_EQ(Ticks(), 3);
}

TEST_F(MainMenuTest, APausedGameStillTicks) {
    Time::SetTimeScale(0);
    menu->gameObject.SetActive(true);
    // 3.1 s give one tick at once and one after each full second, four in all.
    Step(31);
    EXPECT_EQ(Ticks(), 4);
}

TEST_F(MainMenuTest, HidingThePageStopsTheTickerAndShowingItStartsAFreshOne) {
    menu->ShowPanel();
    Step(15);
    ASSERT_EQ(Ticks(), 2);
    menu->HidePanel(false);
    EXPECT_FALSE(menu->IsTicking());
    Step(30);
    EXPECT_EQ(Ticks(), 2);
    menu->ShowPanel();
    EXPECT_EQ(Ticks(), 3) << "at once, not where the old second would have ended";
    Step(5);
    EXPECT_EQ(Ticks(), 3);
    // A parent going off (the menu screen hidden for play) stops it just the same.
    GameObject& screen = scene.CreateGameObject("MenuPanel");
    // The page's own switch stays on here, so the ticker has to follow the parent's state.
    menu->transform.SetParent(&screen.transform);
    screen.SetActive(false);
    EXPECT_FALSE(menu->IsTicking());
    screen.SetActive(true);
    EXPECT_EQ(Ticks(), 4);
}

}  // namespace
}  // namespace zorvik
