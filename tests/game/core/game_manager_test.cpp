// The game-state machine: the one way to change state, fades, the menu entries and the switches.

#include "game/core/game_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/store/player_prefs.h"
#include "engine/store/store.h"
#include "game/core/gameplay_controller.h"

namespace zorvik {
namespace {

// Writes down every state change and, as the fade screen would, keeps the fade callbacks.
class StateLog : public Component {
public:
    // One entry per announcement, "from>to" for a change and "fade>to" for a fade request, in the
    // order they arrived.
    std::vector<std::string> lines;
    // Kept instead of run, so the test decides when the screen counts as covered.
    std::vector<Action> pendingFades;
    // Read once, in Awake; setting it later has no effect.
    bool listenToFades = false;

    void Changed(GameState from, GameState to) {
        lines.push_back(std::string(GameStateName(from)) + ">" + GameStateName(to));
    }
    void Faded(GameState to, Action covered) {
        lines.push_back(std::string("fade>") + GameStateName(to));
        pendingFades.push_back(std::move(covered));
    }

protected:
    void Awake() override {
        EventManager::GameStateChanged.Subscribe(this, &StateLog::Changed);
        if (listenToFades) EventManager::GameStateFaded.Subscribe(this, &StateLog::Faded);
    }
    void OnDestroy() override {
        // Done whether or not fades were listened to: with no subscription there is nothing to
        // remove.
        EventManager::GameStateChanged.UnsubscribeAll(this);
        EventManager::GameStateFaded.UnsubscribeAll(this);
    }
};

class GameManagerTest : public ::testing::Test {
protected:
    // The switches are kept in PlayerPrefs, so a store has to be open before they are used; an
    // in-memory one leaves nothing on disk. The destructor body closes it before the members go,
    // so the scene is torn down with the store already closed.
    GameManagerTest() { Store::OpenInMemory(); }
    ~GameManagerTest() override { Store::Close(); }

    // StateLog reads its fade flag in Awake, so the flag must be in place before the hooks run;
    // that is why the objects are built inside one hook batch. The log is added ahead of the
    // manager and so is there to hear its first change.
    void Build(bool fades) {
        Scene::HookBatch batch(scene);
        GameObject& object = scene.CreateGameObject("Game");
        log = &object.AddComponent<StateLog>();
        log->listenToFades = fades;
        manager = &object.AddComponent<GameManager>();
        scene.Start();
    }

    Scene scene;
    // Both pointers are owned by the scene and stay null until Build has run.
    StateLog* log = nullptr;
    GameManager* manager = nullptr;
};

TEST_F(GameManagerTest, StartsInNoneAndEntersIntroOnItsFirstFrame) {
    Build(false);
    EXPECT_EQ(GameManager::Instance, manager);
    EXPECT_EQ(Time::TargetFrameRate(), 60);
    EXPECT_EQ(manager->CurrentGameState(), GameState::None);
    scene.Step(1 / 60.0f);
    EXPECT_EQ(manager->CurrentGameState(), GameState::Intro);
    EXPECT_EQ(log->lines, std::vector<std::string>{"None>Intro"});
}

TEST_F(GameManagerTest, AChangeToTheCurrentStateDoesNothing) {
    Build(false);
    scene.Step(1 / 60.0f);
    int completions = 0;
    // Asking for the state already held drops the completion as well, so only the change to
    // Loading is counted.
    manager->ChangeCurrentGameState(GameState::Intro, [&] { ++completions; });
    manager->ChangeCurrentGameState(GameState::Loading, [&] {
        ++completions;
        EXPECT_EQ(log->lines.back(), "Intro>Loading") << "listeners run before the completion";
    });
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(log->lines, (std::vector<std::string>{"None>Intro", "Intro>Loading"}));
}

TEST_F(GameManagerTest, AFadedChangeIsAnnouncedOnceTheScreenIsCovered) {
    Build(true);
    // A pair has a direction: Loading to Menu fades, Menu to Loading does not.
    manager->fadeTransitionList = {{GameState::Loading, GameState::Menu}};
    EXPECT_TRUE(manager->CheckIsFade(GameState::Loading, GameState::Menu));
    EXPECT_FALSE(manager->CheckIsFade(GameState::Menu, GameState::Loading));
    scene.Step(1 / 60.0f);
    manager->ShowLoading();
    int completions = 0;
    // The state is already Menu when the call returns. Only the announcement and the completion
    // wait for the fade screen's callback.
    manager->ChangeCurrentGameState(GameState::Menu, [&] { ++completions; });
    EXPECT_EQ(log->lines.back(), "fade>Menu");
    EXPECT_EQ(manager->CurrentGameState(), GameState::Menu);
    EXPECT_EQ(completions, 0);

    // The state moved on before the screen was covered: the announcement carries the new one.
    manager->ChangeCurrentGameState(GameState::Gameplay, nullptr);
    ASSERT_EQ(log->pendingFades.size(), 1u);
    // The late announcement keeps the state the fade began from and takes the state current by
    // now, hence "Loading>Gameplay". The change from Menu to Gameplay is not a fade pair and was
    // announced on its own before that.
    log->pendingFades[0]();
    log->pendingFades[0]();  // a second call announces nothing more
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(log->lines, (std::vector<std::string>{"None>Intro", "Intro>Loading", "fade>Menu",
                                                    "Menu>Gameplay", "Loading>Gameplay"}));
}

TEST_F(GameManagerTest, WithoutAFadeScreenAFadedChangeIsAnnouncedAtOnce) {
    Build(false);
    // The pair is listed as a fade, but nobody subscribed to the fade event who could call back,
    // so waiting would hold the announcement for ever.
    manager->fadeTransitionList = {{GameState::Intro, GameState::Loading}};
    scene.Step(1 / 60.0f);
    manager->ShowLoading();
    EXPECT_EQ(log->lines.back(), "Intro>Loading");
}

TEST_F(GameManagerTest, FinishingMovesToTheEndScreensOnce) {
    Build(false);
    scene.Step(1 / 60.0f);
    EventManager::OnGameplayFinished(false);
    EXPECT_EQ(manager->CurrentGameState(), GameState::FinishFail);
    EventManager::OnGameplayFinished(false);
    // The two lines are "None>Intro" and "Intro>FinishFail".
    EXPECT_EQ(log->lines.size(), 2u) << "the second finish changes nothing";
    // A different result still moves on from the fail screen; only a repeat of the same one is
    // ignored.
    EventManager::OnGameplayFinished(true);
    EXPECT_EQ(manager->CurrentGameState(), GameState::FinishSuccess);
}

TEST_F(GameManagerTest, TheSwitchesAreOnUntilSwitchedOffAndWrittenOnlyOnChange) {
    Build(false);
    EXPECT_TRUE(GameManager::IsVibrationEnabled());
    EXPECT_TRUE(GameManager::IsAudioEnabled());
    GameManager::SetIsVibrationEnabled(true);
    GameManager::SetIsAudioEnabled(true);
    // A missing key reads as on, so switching on is no change and leaves the key missing.
    EXPECT_FALSE(PlayerPrefs::HasKey("IsVibrationEnabled")) << "no change, nothing written";
    EXPECT_FALSE(PlayerPrefs::HasKey("IsAudioEnabled"));
    GameManager::SetIsVibrationEnabled(false);
    GameManager::SetIsAudioEnabled(false);
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(PlayerPrefs::GetInt("IsVibrationEnabled", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("IsAudioEnabled", -1), 0);
    EXPECT_FALSE(GameManager::IsVibrationEnabled());
    PlayerPrefs::SetInt("IsVibrationEnabled", 2);
    EXPECT_FALSE(GameManager::IsVibrationEnabled()) << "only 1 reads as on";
}

}  // namespace
}  // namespace zorvik
