// The widget gallery with the game's own widgets, headless: the timing gauge swings at full speed,
// a tap on its area stops it, and a moment later it swings again; the sample rows are there.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/core.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/store/store.h"
#include "engine/ui/button.h"
#include "engine/ui/gallery.h"
#include "game/leaderboard/leaderboard_item.h"
#include "game/menu/accuracy_widget.h"
#include "game/scene/game_gallery.h"

namespace zorvik {
namespace {

constexpr float kFrame = 1.0f / 60;

// The time scale, like the store, outlives a test, so TearDown sets it back to full speed.
class GameGalleryTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::Set(1080, 1920);
        Store::OpenInMemory();
        ui::BuildGallery(scene, AddGameGallery);
        scene.Start();
        Wait(kFrame);
        // The true argument finds the widget even if its object is inactive.
        widget = scene.FindObjectOfType<AccuracyWidget>(true);
    }
    void TearDown() override {
        Time::SetTimeScale(1);
        Store::Close();
    }
    void Wait(float seconds) {
        // Adding a half rounds to the nearest frame: 0.2 seconds are 12 frames, even if the
        // division gives slightly less than 12.
        for (int i = 0; i < int(seconds / kFrame + 0.5f); ++i) scene.Step(kFrame);
    }
    float Needle() const { return widget->pivot->LocalEulerAngles().z; }

    Scene scene;
    AccuracyWidget* widget = nullptr;
};

TEST_F(GameGalleryTest, TheGaugeSwingsStopsOnATapAndSwingsAgain) {
    ASSERT_NE(widget, nullptr);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1) << "the gallery stays at full speed";
    const float before = Needle();
    Wait(0.2f);
    EXPECT_GT(std::abs(Needle() - before), 1.0f) << "the needle swings";

    GameObject* area = scene.Find("TouchArea");
    ASSERT_NE(area, nullptr);
    int grades = 0;
    widget->OnWidgetStop.Subscribe(this, &grades, [&grades](int) { ++grades; });
    area->GetComponent<Button>()->onClick.Raise();
    // The grade arrives within the click itself, before any frame is stepped.
    EXPECT_EQ(grades, 1);
    const float stopped = Needle();
    Wait(1.0f);
    EXPECT_FLOAT_EQ(Needle(), stopped) << "a stopped needle stays";
    // Together with the second above this makes 2.2 seconds since the tap, so the pause must last
    // longer than 1 second and be over by then.
    Wait(1.2f);
    const float again = Needle();
    Wait(0.2f);
    EXPECT_GT(std::abs(Needle() - again), 1.0f) << "and swings again";
}

TEST_F(GameGalleryTest, SampleRowsShowBadgesAndNumbers) {
    const std::vector<LeaderboardItem*> rows = scene.FindObjectsOfType<LeaderboardItem>();
    // Asserted rather than expected, because the rows are indexed below.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_TRUE(rows[0]->rankImage->IsEnabled()) << "first place wears its badge";
    EXPECT_EQ(rows[1]->rankText->text, "27");
}

}  // namespace
}  // namespace zorvik
