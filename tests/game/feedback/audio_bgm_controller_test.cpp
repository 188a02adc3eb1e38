// The music controller on a stepped headless scene, driven through the real game manager's state
// changes: fades, the rotation of follow-up tracks and its saved place, ambience, and the sound
// switch and device mute pausing and resuming everything where it was.

#include <gtest/gtest.h>

#include <set>

#include "engine/audio/device_mute.h"
#include "engine/core/core.h"
#include "engine/store/player_prefs.h"
#include "game/core/event_manager.h"
#include "game/core/game_manager.h"
#include "game/core/player_pref_keys.h"
#include "game/feedback/bgm_controller.h"
#include "game/ui/settings_panel.h"
#include "tests/game/feedback/audio_test_support.h"

namespace zorvik {
namespace {

using audio_test::ClipOf;

// Drives the music controller by changing the game state and then stepping time in frames of a
// sixtieth of a second. Tests may change the clips, the saved index or the sound setting before
// Build puts the manager and the controller into the scene; after that, Enter and SwitchSound
// cause the changes and Wait lets fades and timers run. The results are read from the audio source
// and from the saved track index. The waits stop shortly before and after a due moment, because a
// change is only seen on a whole frame.
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kMusic = BGMController::kMusicVolume;
constexpr float kAmbience = BGMController::kAmbianceVolume;

class BGMControllerTest : public audio_test::AudioFixture {
protected:
    BGMControllerTest() {
        // A fixed seed makes the random choice of ambience the same on each run.
        Random::Seed(3);
        main = ClipOf("main", 30.0);
        // Three different lengths, so that the moment of a hand-over shows which track's length
        // was used.
        followUps = {ClipOf("first", 60.0), ClipOf("second", 40.0), ClipOf("third", 25.0)};
        ambience = {ClipOf("sea", 12.0), ClipOf("wind", 12.0)};
    }

    // Builds the scene: a game manager and the music on its own source, then runs the first
    // frame (the manager enters the intro).
    void Build() {
        {
            // The inner block ends the batch before the first step, and by then the source and all
            // the clips have been assigned.
            Scene::HookBatch batch(scene);
            manager = &scene.CreateGameObject("game").AddComponent<GameManager>();
            GameObject& object = scene.CreateGameObject("music");
            source = &object.AddComponent<AudioSource>();
            music = &object.AddComponent<BGMController>();
            music->audioSource = source;
            music->mainBGMClip = main;
            music->BGMClips = followUps;
            music->ambianceClips = ambience;
        }
        scene.Step(kFrame);
    }
    // Goes through the manager, so the controller hears of the new state through the same event as
    // in the game.
    void Enter(GameState state) { manager->ChangeCurrentGameState(state, nullptr); }
    void Wait(double seconds) { scene.Advance(float(seconds), kFrame); }
    void SwitchSound(bool on) {
        // The setting is written before the event is raised, so that a listener reading it sees
        // the new value.
        GameManager::SetIsAudioEnabled(on);
        SettingsPanel::OnAudioSettingChanged.Raise();
    }
    // Enters the menu and waits out the fade-out of whatever played, so the main track has begun.
    void EnterMenuAndStartMain() {
        Enter(GameState::Menu);
        // The fade-out takes 1 s even when nothing was playing. On return the main track is
        // therefore about 0.05 s old, which the waits in the tests take into account.
        Wait(1.05);
        ASSERT_EQ(source->Clip(), main);
    }

    Scene scene;
    GameManager* manager = nullptr;
    AudioSource* source = nullptr;
    BGMController* music = nullptr;
    AudioClipPtr main;
    std::vector<AudioClipPtr> followUps, ambience;
};

TEST_F(BGMControllerTest, EnteringTheMenuFadesOutForOneSecondThenFadesTheMainTrackIn) {
    Build();
    Enter(GameState::Loading);
    Wait(2.0);
    Enter(GameState::Menu);
    Wait(0.95);
    EXPECT_EQ(source->Clip(), nullptr) << "still fading out what was before";
    Wait(0.1);
    EXPECT_EQ(source->Clip(), main);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_TRUE(source->Loop());
    EXPECT_LT(source->Volume(), 0.01f);
    // The fade-in lasts 10 s. With 0.05 s already gone, the checks fall at 5.05, 9.85 and 10.05 s
    // into the track.
    Wait(5.0);
    EXPECT_GT(source->Volume(), 0.1f);
    EXPECT_LT(source->Volume(), kMusic);
    Wait(4.8);
    EXPECT_LT(source->Volume(), kMusic);
    Wait(0.2);
    EXPECT_FLOAT_EQ(source->Volume(), kMusic);
}

TEST_F(BGMControllerTest, ALeavingTrackFadesOutOverOneSecondBeforeTheNextStateIsHeard) {
    Build();
    EnterMenuAndStartMain();
    // Longer than the 10 s fade-in, so the track leaves from full volume.
    Wait(12.0);
    Enter(GameState::Gameplay);
    Wait(0.5);
    EXPECT_EQ(source->Clip(), main);
    EXPECT_GT(source->Volume(), 0.0f);
    EXPECT_LT(source->Volume(), kMusic);
    Wait(0.55);
    EXPECT_NE(source->Clip(), main);
}

TEST_F(BGMControllerTest, TheFollowUpFadesOutTenSecondsBeforeItsEndAndTheNextStartsAtTheEnd) {
    Build();
    EnterMenuAndStartMain();  // the main track began 0.05 s ago
    // The 30 s main track: the next one is chosen, and saved, 20 s in.
    Wait(19.85);
    EXPECT_EQ(PlayerPrefKeys::GetBGMClipIndex(), 0);
    EXPECT_FLOAT_EQ(source->Volume(), kMusic);
    Wait(0.2);
    EXPECT_EQ(PlayerPrefKeys::GetBGMClipIndex(), 1);
    Wait(9.8);
    EXPECT_EQ(source->Clip(), main) << "fading out";
    EXPECT_LT(source->Volume(), 0.1f);
    Wait(0.2);
    // The index moved before the fade ended, so the track after the saved one plays.
    ASSERT_EQ(source->Clip(), followUps[1]);
    // A 40 s follow-up starts fading at 30 s and hands over at 40 s (it began 0.1 s ago).
    Wait(29.8);
    EXPECT_EQ(PlayerPrefKeys::GetBGMClipIndex(), 1);
    Wait(0.2);
    EXPECT_EQ(PlayerPrefKeys::GetBGMClipIndex(), 2);
    Wait(9.8);
    EXPECT_EQ(source->Clip(), followUps[1]);
    Wait(0.2);
    EXPECT_EQ(source->Clip(), followUps[2]);
}

TEST_F(BGMControllerTest, TheRotationStartsAfterTheSavedIndexAndWrapsAround) {
    PlayerPrefKeys::SetBGMClipIndex(2);
    Build();
    EnterMenuAndStartMain();
    // The saved 2 is the last of three tracks, so the next index wraps to 0. It is saved when the
    // fade-out begins at 20 s; the track itself follows at 30 s.
    Wait(20.1);
    EXPECT_EQ(PlayerPrefKeys::GetBGMClipIndex(), 0);
    Wait(10.0);
    EXPECT_EQ(source->Clip(), followUps[0]);
    EXPECT_EQ(music->BGMClipIndex(), 0);
}

TEST_F(BGMControllerTest, AStoredIndexBeyondTheTracksStartsTheRotationOver) {
    PlayerPrefKeys::SetBGMClipIndex(7);
    Build();
    // An index of 7 with three tracks is taken as 0, so the first follow-up heard is track 1.
    EXPECT_EQ(music->BGMClipIndex(), 0);
    EnterMenuAndStartMain();
    Wait(30.1);
    EXPECT_EQ(source->Clip(), followUps[1]);
}

TEST_F(BGMControllerTest, EveryMenuVisitStartsAgainWithTheMainTrack) {
    Build();
    EnterMenuAndStartMain();
    // Past the 30 s main track and into the first follow-up, so the rotation is under way when the
    // menu is left.
    Wait(35.0);
    ASSERT_EQ(source->Clip(), followUps[1]);
    Enter(GameState::Gameplay);
    Wait(3.0);
    // The helper itself asserts that the main track is playing and not the follow-up that was
    // interrupted.
    EnterMenuAndStartMain();
}

TEST_F(BGMControllerTest, GameplayFadesInARandomAmbienceWithoutAFollowUp) {
    Build();
    EnterMenuAndStartMain();
    Enter(GameState::Gameplay);
    Wait(1.05);
    const AudioClipPtr playing = source->Clip();
    EXPECT_TRUE(playing == ambience[0] || playing == ambience[1]);
    EXPECT_TRUE(source->Loop());
    // The ambience fades in over 5 s, half as long as the main track: these checks are at 2.55 and
    // 5.15 s.
    Wait(2.5);
    EXPECT_GT(source->Volume(), 0.0f);
    EXPECT_LT(source->Volume(), kAmbience);
    Wait(2.6);
    EXPECT_FLOAT_EQ(source->Volume(), kAmbience);
    Wait(120.0);  // loops on, nothing replaces it
    EXPECT_EQ(source->Clip(), playing);
    // An unchanged index shows that ambience starts no timer for a next track.
    EXPECT_EQ(PlayerPrefKeys::GetBGMClipIndex(), 0);
}

TEST_F(BGMControllerTest, BothAmbienceLoopsGetTheirTurn) {
    Build();
    std::set<AudioClip*> heard;
    for (int visit = 0; visit < 12; ++visit) {
        Enter(GameState::Gameplay);
        // Each wait outlasts the one-second fade-out, so the new clip is on the source before it
        // is read.
        Wait(1.1);
        heard.insert(source->Clip().get());
        Enter(GameState::Menu);
        Wait(1.1);
    }
    EXPECT_EQ(heard, (std::set<AudioClip*>{ambience[0].get(), ambience[1].get()}));
}

TEST_F(BGMControllerTest, TheLevelEndScreensPlayTheMainTrackAndItCarriesOnIntoTheMenu) {
    for (GameState state : {GameState::FinishSuccess, GameState::FinishFail}) {
        SCOPED_TRACE(GameStateName(state));
        Build();
        EnterMenuAndStartMain();
        Enter(GameState::Gameplay);
        Wait(8.0);
        Enter(state);
        Wait(0.95);
        EXPECT_NE(source->Clip(), main) << "the ambience fades out first";
        Wait(0.1);
        EXPECT_EQ(source->Clip(), main);
        // Waits out the 10 s fade-in, so any dip in volume after entering the menu would show up
        // below.
        Wait(10.0);
        EXPECT_FLOAT_EQ(source->Volume(), kMusic);
        Enter(GameState::Menu);
        // Two seconds in half-second checks, longer than the one-second fade-out that a restart
        // would begin with.
        for (int check = 0; check < 4; ++check) {
            Wait(0.5);
            EXPECT_EQ(source->Clip(), main);
            EXPECT_FLOAT_EQ(source->Volume(), kMusic) << "no fade-out, no new start";
        }
        // Both objects go before the next round, since Build adds a new pair to the same scene and
        // the old controller would otherwise go on reacting.
        DestroyImmediate(manager->gameObject);
        DestroyImmediate(music->gameObject);
    }
}

TEST_F(BGMControllerTest, TheOtherStatesFallSilent) {
    for (GameState state : {GameState::Loading, GameState::NoConnection, GameState::Intro}) {
        SCOPED_TRACE(GameStateName(state));
        Build();
        EnterMenuAndStartMain();
        Enter(state);
        Wait(1.05);
        EXPECT_EQ(source->Clip(), nullptr);
        EXPECT_FALSE(source->IsPlaying());
        EXPECT_FALSE(source->Loop());
        // Twice the length of the main track, so a timer left over from it would have fired by
        // now.
        Wait(60.0);
        EXPECT_EQ(source->Clip(), nullptr) << "the follow-up timer must be gone too";
        DestroyImmediate(manager->gameObject);
        DestroyImmediate(music->gameObject);
    }
}

TEST_F(BGMControllerTest, SwitchingSoundOffPausesTheMusicAndItsTimerAndOnResumesBoth) {
    Build();
    EnterMenuAndStartMain();
    Wait(15.0);  // 5 s before the follow-up is due
    SwitchSound(false);
    EXPECT_TRUE(source->IsPaused());
    EXPECT_FALSE(music->IsMusicEnabled());
    Wait(100.0);
    EXPECT_EQ(PlayerPrefKeys::GetBGMClipIndex(), 0) << "the timer stood still";
    EXPECT_EQ(source->Clip(), main);
    SwitchSound(true);
    EXPECT_TRUE(source->IsPlaying());
    // The track had played 15.05 s before the pause, so this reaches 19.95 s and the next step
    // 20.15 s, on either side of the 20 s mark.
    Wait(4.9);
    EXPECT_EQ(PlayerPrefKeys::GetBGMClipIndex(), 0);
    Wait(0.2);
    EXPECT_EQ(PlayerPrefKeys::GetBGMClipIndex(), 1);
}

// Entering the menu with the sound off leaves the source empty. Switching it on must then start
// the main track itself, without the usual one-second wait.
TEST_F(BGMControllerTest, SwitchingSoundOnInTheMenuBeforeAnyMusicStartsTheMainTrackAtOnce) {
    GameManager::SetIsAudioEnabled(false);
    Build();
    Enter(GameState::Menu);
    Wait(3.0);
    EXPECT_EQ(source->Clip(), nullptr);
    SwitchSound(true);
    EXPECT_EQ(source->Clip(), main);
    EXPECT_TRUE(source->IsPlaying());
}

// Here the state changes after the sound went off. The old track is dropped and no ambience is put
// in its place, so switching the sound on has nothing to resume until the next state change brings
// music.
TEST_F(BGMControllerTest, MusicStoppedWhileSoundWasOffReturnsOnlyWithTheNextMenuOrGameplay) {
    Build();
    EnterMenuAndStartMain();
    SwitchSound(false);
    Enter(GameState::Gameplay);
    Wait(1.1);
    EXPECT_EQ(source->Clip(), nullptr);
    SwitchSound(true);
    Wait(2.0);
    EXPECT_FALSE(source->IsPlaying()) << "an empty source was un-paused";
    Enter(GameState::Menu);
    Wait(1.05);
    EXPECT_EQ(source->Clip(), main);
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(BGMControllerTest, SoundSwitchedOffDuringAFadeKeepsTheNextTrackSilentUntilItIsOnAgain) {
    Build();
    EnterMenuAndStartMain();
    Enter(GameState::Gameplay);
    Wait(0.5);
    SwitchSound(false);  // halfway through the fade-out that leads into the ambience
    Wait(0.6);
    // The change to gameplay came before the switch, so its fade-out runs to the end and the
    // ambience is put on the source, but held back.
    ASSERT_NE(source->Clip(), nullptr);
    EXPECT_FALSE(source->IsPlaying());
    SwitchSound(true);
    EXPECT_TRUE(source->IsPlaying());

    // The same for the hand-over between two menu tracks, and its timer.
    Enter(GameState::Menu);
    // One second of fade-out and then 20.1 s of the main track, so the next index has just been
    // saved.
    Wait(21.1);  // into the main track's ten-second fade-out
    SwitchSound(false);
    // A fade that has begun runs on without sound, so the hand-over at 30 s still happens. The new
    // track's own timer, however, waits for the sound to return.
    Wait(10.0);
    EXPECT_EQ(source->Clip(), followUps[1]);
    EXPECT_FALSE(source->IsPlaying());
    Wait(100.0);
    EXPECT_EQ(PlayerPrefKeys::GetBGMClipIndex(), 1) << "the next hand-over waits too";
    SwitchSound(true);
    EXPECT_TRUE(source->IsPlaying());
    // The 40 s follow-up begins its fade-out after 30 s, counted from here because its timer stood
    // still until now.
    Wait(30.1);
    EXPECT_EQ(PlayerPrefKeys::GetBGMClipIndex(), 2);
}

TEST_F(BGMControllerTest, TheDeviceMutePausesAndResumesLikeTheSwitch) {
    Build();
    EnterMenuAndStartMain();
    platform.muted = true;
    // A few frames pass so that the changed mute state can be noticed; nothing in the test
    // announces it.
    Wait(0.1);
    EXPECT_TRUE(source->IsPaused());
    platform.muted = false;
    Wait(0.1);
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(BGMControllerTest, ATrackShorterThanTheFadeHandsOverAtOnce) {
    // Must be replaced before Build, which hands the clip to the controller.
    main = ClipOf("short", 4.0);
    Build();
    EnterMenuAndStartMain();
    // The fade-out should begin 10 s before the end, which for a 4 s track is before its start, so
    // the next index is saved straight away.
    Wait(0.1);
    EXPECT_EQ(PlayerPrefKeys::GetBGMClipIndex(), 1);
    Wait(10.0);
    EXPECT_EQ(source->Clip(), followUps[1]);
}

TEST_F(BGMControllerTest, WhenDestroyedItLetsGoOfAllThreeNotifications) {
    Build();
    // The counts are compared before and after, since other listeners may be subscribed to the
    // same events.
    const std::size_t states = EventManager::GameStateChanged.Count();
    const std::size_t settings = SettingsPanel::OnAudioSettingChanged.Count();
    const std::size_t mute = DeviceMute::Changed.Count();
    DestroyImmediate(music->gameObject);
    EXPECT_EQ(EventManager::GameStateChanged.Count(), states - 1);
    EXPECT_EQ(SettingsPanel::OnAudioSettingChanged.Count(), settings - 1);
    EXPECT_EQ(DeviceMute::Changed.Count(), mute - 1);
    // The manager lives on and raises its event; a handler still tied to the destroyed controller
    // would be called here.
    Enter(GameState::Menu);
    Wait(2.0);
}

TEST_F(BGMControllerTest, FadesFollowTheGameTimeScale) {
    Build();
    EnterMenuAndStartMain();
    Time::SetTimeScale(0);
    // With game time stopped, these 30 s must move neither the fade-in, which is 0.05 s old, nor
    // the timer for the next track.
    Wait(30.0);
    EXPECT_LT(source->Volume(), 0.01f);
    EXPECT_EQ(PlayerPrefKeys::GetBGMClipIndex(), 0);
    // Needed for the rest of this test and for later ones, since the time scale is global.
    Time::SetTimeScale(1);
    Wait(10.1);
    EXPECT_FLOAT_EQ(source->Volume(), kMusic);
}

}  // namespace
}  // namespace zorvik
