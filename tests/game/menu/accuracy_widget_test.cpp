// The timing gauge: its grades at known angles, the slow motion while it swings and after the
// stop, one result per start, the perfect stop's celebration; and the menu's daily bonus stop
// built on it, paid once a day.

#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/core/core.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/store/player_prefs.h"
#include "engine/store/store.h"
#include "engine/ui/ui_factory.h"
#include "game/economy/currency_manager.h"
#include "game/menu/accuracy_widget_builder.h"

namespace zorvik {
namespace {

constexpr float kFrame = 1.0f / 60;

class AccuracyWidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::Set(1080, 1920);
        Store::OpenInMemory();
        canvas = &ui::CreateCanvas(scene);
        widget = &BuildAccuracyWidget(canvas->transform);
        widget->OnWidgetStop.Subscribe(this, &grades,
                                       [this](int grade) { grades.push_back(grade); });
        scene.Start();
        scene.Step(kFrame);
    }
    void TearDown() override {
        Time::SetTimeScale(1);
        Store::Close();
    }
    // Frames of real time (the slow motion does not stretch them).
    void Wait(float seconds) {
        for (int i = 0; i < int(seconds / kFrame + 0.5f); ++i) scene.Step(kFrame);
    }
    void SetNeedle(float degrees) { widget->pivot->SetLocalEulerAngles({0, 0, degrees}); }

    Scene scene;
    Canvas* canvas = nullptr;
    AccuracyWidget* widget = nullptr;
    std::vector<int> grades;
};

TEST_F(AccuracyWidgetTest, GradesByTheNeedlesDeviationFromUpright) {
    struct Case {
        float angle;
        int grade;
    };
    const Case cases[] = {{0, 3},   {15, 3},  {15.5f, 2}, {40, 2},  {40.5f, 1}, {-30, 2},
                          {350, 3}, {330, 2}, {300, 1},   {180, 1}, {-14, 3}};
    for (const Case& c : cases) {
        SetNeedle(c.angle);
        EXPECT_EQ(widget->GetResult(), c.grade) << c.angle << " degrees";
    }
}

TEST_F(AccuracyWidgetTest, StartsHiddenThenSwingsInSlowMotionOneRealSecondASweep) {
    EXPECT_FALSE(widget->parent->IsActiveSelf());
    EXPECT_NEAR(ToEuler(widget->pivot->LocalRotation()).z, 360 - 70, 0.01f);
    widget->StartWidget();
    EXPECT_TRUE(widget->parent->IsActiveSelf());
    EXPECT_FLOAT_EQ(Time::TimeScale(), widget->widgetTimeScale);
    EXPECT_FLOAT_EQ(widget->shine->color.a, 0);
    // Linear from -70 to 70 in one real second, then back.
    Wait(0.5f);
    EXPECT_NEAR(ToEuler(widget->pivot->LocalRotation()).z, 0, 3.0f);
    Wait(0.5f);
    EXPECT_NEAR(ToEuler(widget->pivot->LocalRotation()).z, 70, 3.0f);
    Wait(0.25f);
    EXPECT_NEAR(ToEuler(widget->pivot->LocalRotation()).z, 35, 3.0f) << "on its way back";
}

TEST_F(AccuracyWidgetTest, ATouchStopsTheNeedleOnceAndTheGameSpeedsUpASecondLater) {
    widget->StartWidget();
    Wait(0.5f);  // near upright
    widget->OnTouch({1, 2, 0}, 3.0f);
    ASSERT_EQ(grades, std::vector<int>{3});
    const Quat stopped = widget->pivot->LocalRotation();
    // A second touch is ignored, and the needle stays where it stopped.
    widget->OnTouch({0, 0, 0}, 3.1f);
    Wait(0.5f);
    EXPECT_EQ(grades, std::vector<int>{3});
    EXPECT_TRUE(Approximately(widget->pivot->LocalRotation(), stopped));
    EXPECT_FLOAT_EQ(Time::TimeScale(), widget->widgetTimeScale) << "still slow";
    EXPECT_TRUE(widget->parent->IsActiveSelf());
    Wait(0.52f);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1);
    EXPECT_FALSE(widget->parent->IsActiveSelf());
}

TEST_F(AccuracyWidgetTest, StoppingWithoutATouchRaisesNothing) {
    widget->StartWidget();
    Wait(0.3f);
    widget->StopWidget();
    widget->OnTouch({0, 0, 0}, 0);
    Wait(1.1f);
    EXPECT_TRUE(grades.empty());
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1);
}

TEST_F(AccuracyWidgetTest, APerfectStopPlaysWelldoneAndBlinksTheShine) {
    widget->StartWidget();
    SetNeedle(5);
    widget->OnTouch({0, 0, 0}, 0);
    ASSERT_EQ(grades, std::vector<int>{3});
    EXPECT_TRUE(widget->wellDoneAnim->IsEnabled());
    EXPECT_EQ(widget->wellDoneAnim->CurrentState(), AccuracyWidget::Welldone);
    // Up to full in a quarter of a real second, then between 0.7 and 1.
    Wait(0.27f);
    EXPECT_NEAR(widget->shine->color.a, 1.0f, 0.08f);
    Wait(0.2f);
    EXPECT_NEAR(widget->shine->color.a, 0.7f, 0.08f);
    Wait(0.2f);
    EXPECT_NEAR(widget->shine->color.a, 1.0f, 0.08f);
    // The celebration runs in real time, though the game is still slowed.
    EXPECT_GT(widget->wellDoneAnim->NormalizedTime(), 0.4f);
}

TEST_F(AccuracyWidgetTest, AGoodStopHasNoCelebration) {
    widget->isPerfectShineActive = true;
    widget->StartWidget();
    SetNeedle(-25);
    widget->OnTouch({0, 0, 0}, 0);
    EXPECT_EQ(grades, std::vector<int>{2});
    EXPECT_FALSE(widget->wellDoneAnim->IsEnabled());
    Wait(0.3f);
    EXPECT_FLOAT_EQ(widget->shine->color.a, 0);
}

class AccuracyBonusTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::Set(1080, 1920);
        Store::OpenInMemory();
        Clock::Set(DateTime::Make(2025, 6, 1, 21, 30));
        Canvas& canvas = ui::CreateCanvas(scene);
        RectTransform& column = ui::CreatePanel(canvas.transform, "Column");
        bonus = &BuildAccuracyBonus(column.transform, 0, canvas.transform);
        CurrencyManager::CurrencyEarnedViewportPosition.Subscribe(
            this, &paid, [this](CurrencySaveController::CurrencyType type, Vec2, int, int amount) {
                if (type == CurrencySaveController::CurrencyType::Gold) paid.push_back(amount);
            });
        scene.Start();
        scene.Step(kFrame);
    }
    void TearDown() override {
        CurrencyManager::CurrencyEarnedViewportPosition.UnsubscribeAll(this);
        Time::SetTimeScale(1);
        Clock::UseSystem();
        Store::Close();
    }
    void Wait(float seconds) {
        for (int i = 0; i < int(seconds / kFrame + 0.5f); ++i) scene.Step(kFrame);
    }

    Scene scene;
    AccuracyBonus* bonus = nullptr;
    std::vector<int> paid;  // gold handed to the counter, which stores it as it hears it
};

TEST_F(AccuracyBonusTest, OneStopADayPaysByGradeAndIsKept) {
    EXPECT_FALSE(bonus->popup->IsActiveSelf());
    ASSERT_TRUE(bonus->IsAvailable());
    EXPECT_EQ(bonus->openLabel->text, "Bonus");
    bonus->openButton->onClick.Raise();
    ASSERT_TRUE(bonus->popup->IsActiveSelf());
    EXPECT_TRUE(bonus->widget->IsActive());
    EXPECT_TRUE(bonus->hintText->gameObject.IsActiveInHierarchy());
    bonus->widget->pivot->SetLocalEulerAngles({0, 0, -28});
    bonus->stopArea->onClick.Raise();  // a tap anywhere on the pop-up
    EXPECT_FALSE(bonus->hintText->gameObject.IsActiveSelf()) << "the result takes its place";
    // Paid at once, and the day stored with it.
    EXPECT_EQ(paid, std::vector<int>{bonus->RewardFor(2)});
    EXPECT_FALSE(bonus->IsAvailable());
    EXPECT_FALSE(bonus->openButton->interactable);
    EXPECT_EQ(bonus->openLabel->text, "Tomorrow");
    EXPECT_NE(bonus->resultText->text.find("+25"), std::string::npos);
    Wait(bonus->resultSeconds + 0.1f);
    EXPECT_FALSE(bonus->popup->IsActiveSelf());
    // The same day again: nothing opens, nothing is paid.
    bonus->openButton->onClick.Raise();
    bonus->stopArea->onClick.Raise();
    EXPECT_FALSE(bonus->popup->IsActiveSelf());
    EXPECT_EQ(paid.size(), 1u);
    // After midnight the stop is back.
    Clock::Advance(TimeSpan::FromHours(3));
    EXPECT_TRUE(bonus->IsAvailable());
}

TEST_F(AccuracyBonusTest, RewardsRiseWithTheGrade) {
    EXPECT_LT(bonus->RewardFor(1), bonus->RewardFor(2));
    EXPECT_LT(bonus->RewardFor(2), bonus->RewardFor(3));
}

}  // namespace
}  // namespace zorvik
