// One level attempt: start, the one finish that counts, its delay, the saved level and reports.

#include "game/core/gameplay_controller.h"

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/services/analytics.h"
#include "engine/services/developer_console.h"
#include "engine/services/haptics_service.h"
#include "engine/store/player_prefs.h"
#include "engine/store/store.h"
#include "game/core/game_manager.h"
#include "game/core/level_save_data.h"
#include "game/puzzle/grid_level_controller.h"

namespace zorvik {
namespace {

// Each test gets an in-memory store and starts with no reports and no haptic counts, because those
// live in static services that outlast a single test. The destructor body closes the store before
// the members go, so the scene is torn down only after that.
class GameplayControllerTest : public ::testing::Test {
protected:
    GameplayControllerTest() {
        Store::OpenInMemory();
        Analytics::ClearRecent();
        HapticsService::Clear();
        // The batch stays alive until the constructor returns, so all three components are added
        // and given their pointers to each other within its scope.
        Scene::HookBatch batch(scene);
        GameObject& object = scene.CreateGameObject("Game");
        levels = &object.AddComponent<GridLevelController>();
        // No loader: only the numbering and the layout chosen matter here.
        for (int i = 0; i < 5; ++i) levels->levels.push_back({{std::make_shared<GridLevelData>()}});
        gameplay = &object.AddComponent<GameplayController>();
        gameplay->levelController = levels;
        manager = &object.AddComponent<GameManager>();
        manager->gameplayController = gameplay;
    }
    ~GameplayControllerTest() override { Store::Close(); }

    // Plays up to the start of an attempt: scene start, one frame, then the start request. A level
    // saved before this call is the one played; a test that saves one afterwards must call
    // ReadSavedLevel itself.
    void StartPlay() {
        scene.Start();
        scene.Step(1 / 60.0f);
        manager->CheckConnectionAndStartGameplay();
    }

    // The raw pointers below refer to components attached to this scene, so they are good only as
    // long as it lives.
    Scene scene;
    GridLevelController* levels = nullptr;
    GameplayController* gameplay = nullptr;
    GameManager* manager = nullptr;
};

TEST_F(GameplayControllerTest, StartingReportsTheSavedLevel) {
    LevelSaveData::SetLevel(3);
    StartPlay();
    EXPECT_TRUE(gameplay->IsActive);
    EXPECT_EQ(manager->CurrentGameState(), GameState::Gameplay);
    ASSERT_EQ(Analytics::Recent().size(), 1u);
    EXPECT_EQ(Analytics::Recent().back().event, "game_started");
    EXPECT_EQ(Analytics::Recent().back().level, 3);
}

TEST_F(GameplayControllerTest, ASecondStartWhilePlayingIsIgnored) {
    int started = 0;
    // The event is static while the lambda captures a local by reference, so the subscription has
    // to be removed before the test returns.
    EventManager::GameplayStarted.Subscribe(this, static_cast<const void*>(&started),
                                            [&] { ++started; });
    StartPlay();
    manager->CheckConnectionAndStartGameplay();
    EXPECT_EQ(started, 1);
    EXPECT_EQ(Analytics::Recent().size(), 1u);
    // This ends the attempt, and the frame after it lets the zero-delay finish land before the
    // return to the menu. Only then does a start request count again.
    gameplay->FinishGameplay(false, 0.0f, nullptr);
    scene.Step(1 / 60.0f);
    manager->ReturnMenu();
    manager->CheckConnectionAndStartGameplay();
    EXPECT_EQ(started, 2) << "the next attempt starts as usual";
    EventManager::GameplayStarted.UnsubscribeAll(this);
}

TEST_F(GameplayControllerTest, AWinMovesTheLevelOnAtOnceAndFinishesAfterItsDelay) {
    StartPlay();
    std::vector<std::string> order;
    EventManager::GameplayFinished.Subscribe(this, static_cast<const void*>(&order),
                                             [&](bool) { order.push_back("finished"); });
    // Saving and reporting happen inside this call, while the callback, the event and the state
    // change wait for the delay. Level 1 becomes 2 and layout index 0 becomes 1 straight away, yet
    // the report still carries 1.
    gameplay->FinishGameplay(true, 1.0f, [&] { order.push_back("onFinished"); });
    EXPECT_FALSE(gameplay->IsActive);
    EXPECT_EQ(LevelSaveData::GetLevel(), 2);
    EXPECT_EQ(levels->LevelIndex(), 1);
    const Analytics::Report& report = Analytics::Recent().back();
    EXPECT_EQ(report.event, "game_finished");
    EXPECT_EQ(report.level, 1) << "the level before the increase";
    EXPECT_EQ(report.success, true);
    EXPECT_EQ(report.score, 0);

    gameplay->FinishGameplay(false, 0.0f, nullptr);  // ignored: the attempt is over
    // 0.99 s and then 0.02 s more put the checks on either side of the 1 s delay. Had the ignored
    // loss counted, its zero delay would have ended the attempt before the first check.
    scene.Advance(0.99f);
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(manager->CurrentGameState(), GameState::Gameplay);
    scene.Advance(0.02f);
    // The caller's own callback runs before the event's subscribers, so they can rely on its work
    // being done.
    EXPECT_EQ(order, (std::vector<std::string>{"onFinished", "finished"}));
    EXPECT_EQ(manager->CurrentGameState(), GameState::FinishSuccess);
    EXPECT_EQ(HapticsService::Count(HapticType::Success), 1);
    EXPECT_EQ(HapticsService::Count(HapticType::Failure), 0);
    EventManager::GameplayFinished.Unsubscribe(this, static_cast<const void*>(&order));
}

TEST_F(GameplayControllerTest, FinishingWhileNotPlayingDoesNothingAtAll) {
    scene.Start();
    // The scene has started but no attempt has, so even a win with no delay must leave the level
    // at 1, send no report and keep the intro state. The half second gives a wrongly queued finish
    // time to show itself.
    gameplay->FinishGameplay(true, 0.0f, nullptr);
    scene.Advance(0.5f);
    EXPECT_EQ(LevelSaveData::GetLevel(), 1);
    EXPECT_TRUE(Analytics::Recent().empty());
    EXPECT_EQ(manager->CurrentGameState(), GameState::Intro);
}

TEST_F(GameplayControllerTest, TheRestartButtonLosesAfterAFifthOfASecond) {
    StartPlay();
    gameplay->FinishGameplay(false, 0.2f, nullptr);
    // The report goes out at the moment of the call; only the fail screen and the haptic wait for
    // the 0.2 s, which the steps to 0.19 s and 0.21 s enclose.
    EXPECT_EQ(Analytics::Recent().back().success, false);
    scene.Advance(0.19f);
    EXPECT_EQ(manager->CurrentGameState(), GameState::Gameplay);
    scene.Advance(0.02f);
    EXPECT_EQ(manager->CurrentGameState(), GameState::FinishFail);
    EXPECT_EQ(HapticsService::Count(HapticType::Failure), 1);
    EXPECT_EQ(LevelSaveData::GetLevel(), 1);
}

TEST_F(GameplayControllerTest, DeveloperStepsMoveTheLevel) {
    StartPlay();
    LevelSaveData::SetLevel(4);
    // Play has already begun, so the newly saved number reaches the layout only through this
    // reread: level 4 gives index 3, and the step back below gives index 2 and level 3.
    levels->ReadSavedLevel();
    gameplay->PrevLevel();
    EXPECT_EQ(levels->LevelIndex(), 2);
    EXPECT_EQ(LevelSaveData::GetLevel(), 3) << "the number shown follows the layout";
    EXPECT_FALSE(gameplay->IsActive) << "no taps behind the success screen";
    EXPECT_EQ(manager->CurrentGameState(), GameState::FinishSuccess);
    EXPECT_EQ(HapticsService::Count(HapticType::Success), 1);

    int skipped = 0;
    gameplay->OnLevelSkipped = [&] { ++skipped; };
    // Counted after the step back, so the comparison below covers the skip alone.
    const std::size_t reports = Analytics::Recent().size();
    gameplay->SkipLevel();
    EXPECT_EQ(LevelSaveData::GetLevel(), 4);
    EXPECT_EQ(skipped, 1);
    EXPECT_EQ(Analytics::Recent().size(), reports) << "no report for a skip";

    gameplay->ResumeGameplay();
    // The argument counts from zero: 8 is saved as level 9. With five layouts the index wraps to 8
    // % 5 = 3, while the saved number does not wrap.
    gameplay->GotoLevel(9 - 1);  // the console's "go to level 9"
    EXPECT_EQ(LevelSaveData::GetLevel(), 9);
    EXPECT_EQ(levels->LevelIndex(), (9 - 1) % 5);
}

TEST_F(GameplayControllerTest, TheConsoleCheatsDriveTheAttempt) {
    StartPlay();
    ASSERT_NE(DeveloperConsole::Find("goto-level"), nullptr);
    EXPECT_EQ(DeveloperConsole::Find("goto-level")->arguments[0].current()->Int(), 1)
        << "its field shows the saved level";
    EXPECT_TRUE(DeveloperConsole::InvokeLine("goto-level 7"));
    EXPECT_EQ(LevelSaveData::GetLevel(), 7);
    // The command saves the level at once, but its finish needs frames to pass before the state
    // shows it.
    scene.Step(1 / 60.0f);
    scene.Step(1 / 60.0f);
    EXPECT_EQ(manager->CurrentGameState(), GameState::FinishSuccess);

    // The success screen has no attempt left to lose, so a new one is started before the restart
    // command is tried.
    manager->ReturnMenu();
    manager->CheckConnectionAndStartGameplay();
    EXPECT_TRUE(DeveloperConsole::InvokeLine("restart-level"));
    scene.Step(1 / 60.0f);
    scene.Step(1 / 60.0f);
    EXPECT_EQ(manager->CurrentGameState(), GameState::FinishFail);
    EXPECT_EQ(LevelSaveData::GetLevel(), 7);

    EXPECT_TRUE(DeveloperConsole::InvokeLine("delete-preferences"));
    // Asks for the key itself, because LevelSaveData::GetLevel would store a 1 for a missing level
    // and so hide the deletion.
    EXPECT_FALSE(PlayerPrefs::HasKey("Level"));
}

// The console's cheats from each screen a developer may be on.
class CheatTest : public GameplayControllerTest, public ::testing::WithParamInterface<GameState> {
protected:
    // Reaches the state from level 3 as a player would; returns the saved level there.
    int Reach(GameState state) {
        // A win raises the saved level, so FinishSuccess returns 4 and the other three states
        // return 3. Callers must work from the returned number and not assume 3.
        LevelSaveData::SetLevel(3);
        levels->ReadSavedLevel();
        scene.Start();
        scene.Step(1 / 60.0f);
        manager->OpenMenu();
        if (state != GameState::Menu) manager->CheckConnectionAndStartGameplay();
        if (state == GameState::FinishSuccess || state == GameState::FinishFail) {
            gameplay->FinishGameplay(state == GameState::FinishSuccess, 0.0f, nullptr);
            scene.Step(1 / 60.0f);
        }
        EXPECT_EQ(manager->CurrentGameState(), state);
        return LevelSaveData::GetLevel();
    }
    // The level the next game plays: the saved number, the layout behind the menu after it.
    void ExpectNextGamePlays(int level) {
        // Two frames let a finish begun by the command land before the state is read; a finish
        // screen is then left for the menu, so the helper ends there and can be followed by
        // another command.
        scene.Step(1 / 60.0f);
        scene.Step(1 / 60.0f);
        EXPECT_FALSE(gameplay->IsActive) << "no taps outside play";
        if (manager->CurrentGameState() != GameState::Menu) manager->ReturnMenu();
        EXPECT_EQ(LevelSaveData::GetLevel(), level);
        // Each level has its own layout object, so comparing pointers tells which one is active:
        // level 5 is index 4, level 2 is index 1.
        EXPECT_EQ(levels->activeStageData, levels->levels[std::size_t(level - 1) % 5].stages[0]);
    }
};

TEST_P(CheatTest, GoToLevelLandsOnTheLevelAskedFor) {
    Reach(GetParam());
    EXPECT_TRUE(DeveloperConsole::InvokeLine("goto-level 5"));
    ExpectNextGamePlays(5);
    // The second jump starts from the menu, where the helper above left the game, and goes
    // backwards.
    EXPECT_TRUE(DeveloperConsole::InvokeLine("goto-level 2"));
    ExpectNextGamePlays(2);
}

TEST_P(CheatTest, NextLevelMovesOnOneLevel) {
    const int level = Reach(GetParam());
    // From the success screen this goes from 4 to 5, from the others 3 to 4: the command must add
    // one step, not repeat the one the win already made.
    EXPECT_TRUE(DeveloperConsole::InvokeLine("next-level"));
    ExpectNextGamePlays(level + 1);
}

TEST_P(CheatTest, PreviousLevelStepsBackOneLevel) {
    const int level = Reach(GetParam());
    EXPECT_TRUE(DeveloperConsole::InvokeLine("previous-level"));
    // Checked without stepping a frame: stepping back shows the success screen at once, even from
    // the menu.
    EXPECT_EQ(manager->CurrentGameState(), GameState::FinishSuccess);
    ExpectNextGamePlays(level - 1);
}

TEST_P(CheatTest, RestartLevelKeepsTheLevel) {
    const int level = Reach(GetParam());
    EXPECT_TRUE(DeveloperConsole::InvokeLine("restart-level"));
    // After a win the level kept is the raised one, 4, not the level just played.
    ExpectNextGamePlays(level);
}

// GoogleTest accepts only letters, digits and underscores in these generated names, and they must
// be unique, so GameStateName has to return such text for each state listed.
INSTANTIATE_TEST_SUITE_P(EveryScreen, CheatTest,
                         ::testing::Values(GameState::Menu, GameState::Gameplay,
                                           GameState::FinishSuccess, GameState::FinishFail),
                         [](const auto& test) { return std::string(GameStateName(test.param)); });

}  // namespace
}  // namespace zorvik
