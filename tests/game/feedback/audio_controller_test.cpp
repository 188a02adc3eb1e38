// The sound-effect controller on a stepped headless scene: which requests play, which are dropped
// by the repeat windows, and how the sound switch, the device mute and the build switch silence it.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/device_mute.h"
#include "engine/core/core.h"
#include "game/core/game_manager.h"
#include "game/feedback/audio_controller.h"
#include "game/ui/extension_method.h"
#include "game/ui/settings_panel.h"
#include "tests/game/feedback/audio_test_support.h"

namespace zorvik {
namespace {

using audio_test::ClipOf;

// Drives an AudioController frame by frame through a headless Scene and checks what reaches the
// mixer. The clips hold one constant value, so both the number of plays and the level of the mixed
// samples can be worked out by hand. Requests go in through RequestAudio or the button event,
// always after the scene has taken its first step, and results are read from a source's channel,
// the mixer's voices or pulled samples. The sound setting, the events and the controller instance
// are static, so tests that build a second scene share them with the fixture.
constexpr float kStep = 0.125f;  // exact in binary, so game time lands on exact values

// The three windows let a test choose how its requests are limited: 0.125 s for BlockMatch, none
// for ButtonClick and 0.5 s for Success. No other type has an entry, and the tests for a missing
// source rely on that.
class AudioControllerTest : public audio_test::AudioFixture {
protected:
    AudioControllerTest() {
        AudioInfoData data;
        // The values are clip, volume, pitch and window, in that order. This window equals kStep,
        // so a single frame lands exactly on its edge.
        data.audioInfos[AudioType::BlockMatch] = {ClipOf("match", 0.2), 0.8f, 1.0f, 0.125f};
        data.audioInfos[AudioType::ButtonClick] = {ClipOf("click", 0.1), 1.0f, 1.0f, 0.0f};
        data.audioInfos[AudioType::Success] = {ClipOf("success", 0.5), 1.0f, 1.0f, 0.5f};
        // The batch has to stay open until the table is assigned, because the sources are built
        // from audioInfoData when the controller's hooks run.
        Scene::HookBatch batch(scene);
        controller = &scene.CreateGameObject("audio").AddComponent<AudioController>();
        controller->audioInfoData = data;
    }

    // Starts the scene and runs its first frame, then moves game time on to `seconds`.
    void StartAndWaitUntil(double seconds) {
        // This step is taken on every call, so a second call in one test moves on by at least a
        // frame: from 0.25, asking for 0.5 steps to 0.375 here and the loop adds the last 0.125.
        // The 1e-9 slack keeps rounding from adding a frame too many.
        scene.Step(kStep);
        while (Time::GameTime() < seconds - 1e-9) scene.Step(kStep);
    }
    // A result of -1 means the type has no source, so a missing source cannot pass for zero plays
    // in the tests that expect silence.
    int Plays(AudioType type) const {
        AudioSource* source = controller->SourceOf(type);
        return source ? source->Channel().OneShotCount() : -1;
    }

    // As a member of the derived class, the scene is destroyed before the AudioFixture destructor
    // clears the current mixer and platform, so its sources go while both are still in place. The
    // pointer below only borrows a controller that lives in this scene.
    Scene scene;
    AudioController* controller = nullptr;
};

TEST_F(AudioControllerTest, EachTableEntryGetsASourceWithItsVolumeAndPitch) {
    scene.Start();
    EXPECT_EQ(AudioController::Instance(), controller);
    ASSERT_NE(controller->SourceOf(AudioType::BlockMatch), nullptr);
    EXPECT_FLOAT_EQ(controller->SourceOf(AudioType::BlockMatch)->Volume(), 0.8f);
    EXPECT_NE(controller->SourceOf(AudioType::BlockMatch),
              controller->SourceOf(AudioType::ButtonClick));
    EXPECT_EQ(controller->SourceOf(AudioType::Fail), nullptr);
    EXPECT_FALSE(controller->SourceOf(AudioType::BlockMatch)->IsPlaying());
}

TEST_F(AudioControllerTest, ARequestInsideTheWindowIsDroppedAndOneOutsideItPlays) {
    StartAndWaitUntil(1.0);
    controller->RequestAudio(AudioType::BlockMatch);
    EXPECT_EQ(Plays(AudioType::BlockMatch), 1);
    scene.Step(0.05f);
    controller->RequestAudio(AudioType::BlockMatch);  // 0.05 s after the first: too soon
    EXPECT_EQ(Plays(AudioType::BlockMatch), 1);
    // This brings the third request to 0.13 s after the first but only 0.08 s after the dropped
    // one. It plays because the window is measured from the last request that played.
    scene.Step(0.08f);
    controller->RequestAudio(AudioType::BlockMatch);  // 0.13 s after the first
    EXPECT_EQ(Plays(AudioType::BlockMatch), 2);
}

TEST_F(AudioControllerTest, ExactlyTheWindowLaterIsStillTooSoonAndADroppedRequestMovesNothing) {
    StartAndWaitUntil(1.0);
    controller->RequestAudio(AudioType::BlockMatch);
    scene.Step(kStep);  // exactly the window (0.125 s)
    // Elapsed time equals the window here, which pins the comparison as strict: a request plays
    // only when more than 0.125 s has passed.
    controller->RequestAudio(AudioType::BlockMatch);
    EXPECT_EQ(Plays(AudioType::BlockMatch), 1);
    // Had the dropped request counted, this one (0.125 s after it) would be dropped too.
    scene.Step(kStep);
    controller->RequestAudio(AudioType::BlockMatch);
    EXPECT_EQ(Plays(AudioType::BlockMatch), 2);
}

// The controller behaves as if each type with a window had played at time zero. With 0.5 s for
// Success, the requests at 0.25 and 0.5 are dropped, the second because equal is still too soon,
// and the one at 0.625 is the first to play.
TEST_F(AudioControllerTest, NoTypeWithAWindowPlaysInTheFirstWindowAfterCreation) {
    StartAndWaitUntil(0.25);
    controller->RequestAudio(AudioType::Success);
    StartAndWaitUntil(0.5);
    controller->RequestAudio(AudioType::Success);
    EXPECT_EQ(Plays(AudioType::Success), 0);
    StartAndWaitUntil(0.625);
    controller->RequestAudio(AudioType::Success);
    EXPECT_EQ(Plays(AudioType::Success), 1);
}

TEST_F(AudioControllerTest, WithoutAWindowEveryRequestPlaysAndTheyOverlap) {
    StartAndWaitUntil(0.125);
    // All three requests fall in the same frame, with no time between them. Under the strict
    // comparison 0 is not more than 0, so a window of zero has to mean no limit at all.
    for (int i = 0; i < 3; ++i) controller->RequestAudio(AudioType::ButtonClick);
    EXPECT_EQ(Plays(AudioType::ButtonClick), 3);
    // Three clicks of 0.25 at volume 1 on top of each other, on the one source.
    const std::vector<float> left = Pull(2048);
    EXPECT_NEAR(left[1000], 0.75f, 1e-4);
}

TEST_F(AudioControllerTest, AnEffectPlaysAtItsVolumeOnASourceOfThatVolume) {
    StartAndWaitUntil(1.0);
    controller->RequestAudio(AudioType::BlockMatch);
    const std::vector<float> left = Pull(2048);
    // The volume counts twice, on the source and on the shot itself: 0.25 * 0.8 * 0.8 = 0.16.
    // Applied once it would give 0.2.
    EXPECT_NEAR(left[1000], 0.25f * 0.8f * 0.8f, 1e-4);
}

// A table made in code is not checked as the file is: a pitch of zero or not a number must still
// let the effect play and end rather than hold a voice for ever.
TEST_F(AudioControllerTest, AnUnplayablePitchStillPlaysTheEffectAndLetsItEnd) {
    for (float pitch : {0.0f, -1.0f, NAN}) {
        SCOPED_TRACE(testing::Message() << "pitch " << pitch);
        Scene other;
        AudioController* odd = nullptr;
        {
            Scene::HookBatch batch(other);
            odd = &other.CreateGameObject("audio").AddComponent<AudioController>();
            odd->audioInfoData.audioInfos[AudioType::Fail] = {ClipOf("fail", 0.01), 1, pitch, 0};
        }
        other.Step(kStep);
        odd->RequestAudio(AudioType::Fail);
        // The three passes share one mixer, so a count of exactly one also relies on the voice of
        // the pass before having ended.
        ASSERT_EQ(mixer.VoiceCount(), 1);
        EXPECT_GT(Pull(256)[100], 0.1f) << "it is heard";
        // At the slowest rate the mixer plays, the 480 frames last 30720 frames.
        for (int i = 0; i < 40 && mixer.VoiceCount() > 0; ++i) Pull(1024);
        // The loop pulls up to 40 * 1024 = 40960 frames, more than the 30720 needed, and its bound
        // keeps a voice that never ends from hanging the test.
        EXPECT_EQ(mixer.VoiceCount(), 0);
    }
}

TEST_F(AudioControllerTest, EffectsAreSynthesisedAfterTheFirstFrameAndOnlyWithSoundOn) {
    struct Case {
        const char* what;
        bool soundOn;
        bool silentMixer;
        bool prepared;
    };
    const Case cases[] = {
        {"sound on", true, false, true},
        {"sound switched off", false, false, false},
        {"a silent mixer (screenshots)", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both switches are set before the scene exists, so the controller meets them on its first
        // frame. They outlast the pass, which is why the end of the loop puts them back.
        GameManager::SetIsAudioEnabled(c.soundOn);
        mixer.SetSilent(c.silentMixer);
        Scene other;
        AudioController* fresh = nullptr;
        // Each pass needs a new clip, since one left resident by an earlier pass would spoil the
        // check after the first frame.
        AudioClipPtr clip = ClipOf("fresh", 0.1);
        {
            Scene::HookBatch batch(other);
            fresh = &other.CreateGameObject("audio").AddComponent<AudioController>();
            fresh->audioInfoData.audioInfos[AudioType::ButtonClick] = {clip, 1, 1, 0};
        }
        other.Step(kStep);
        EXPECT_FALSE(clip->IsResident()) << "nothing before the first frame is drawn";
        other.Step(kStep);
        EXPECT_EQ(clip->IsResident(), c.prepared);
        if (!c.soundOn) {
            // Switched on later, the effects are made then.
            GameManager::SetIsAudioEnabled(true);
            // No frame is stepped between this event and the check, so the clip has to be rendered
            // while the event is being handled.
            SettingsPanel::OnAudioSettingChanged.Raise();
            EXPECT_TRUE(clip->IsResident());
        }
        mixer.SetSilent(false);
        GameManager::SetIsAudioEnabled(true);
    }
}

TEST_F(AudioControllerTest, ATypeMissingFromTheTableNeverPlaysAndSaysNothing) {
    StartAndWaitUntil(1.0);
    // Capturing starts after the scene is running, so only lines logged by the two requests can
    // fail the test.
    LogCapture log;
    controller->RequestAudio(AudioType::Fail);
    controller->RequestAudio(AudioType::PanelOpen);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(mixer.VoiceCount(), 0);
}

TEST_F(AudioControllerTest, TheSoundSwitchSilencesEffectsAndTurningItOnWorksAtOnce) {
    StartAndWaitUntil(0.25);
    GameManager::SetIsAudioEnabled(false);
    // The event carries no value, so the new setting must be stored before it is raised; a
    // listener that reads the setting would otherwise find the old one.
    SettingsPanel::OnAudioSettingChanged.Raise();
    controller->RequestAudio(AudioType::ButtonClick);
    EXPECT_EQ(Plays(AudioType::ButtonClick), 0);
    GameManager::SetIsAudioEnabled(true);
    SettingsPanel::OnAudioSettingChanged.Raise();
    controller->RequestAudio(AudioType::ButtonClick);
    EXPECT_EQ(Plays(AudioType::ButtonClick), 1);
}

TEST_F(AudioControllerTest, ASwitchStoredOffBeforeStartIsHonouredOnTheFirstFrame) {
    GameManager::SetIsAudioEnabled(false);
    // No event is raised in this test, so the controller has to pick up the stored switch by
    // itself when it starts.
    StartAndWaitUntil(0.25);
    controller->RequestAudio(AudioType::ButtonClick);
    EXPECT_EQ(Plays(AudioType::ButtonClick), 0);
}

TEST_F(AudioControllerTest, TheDeviceMuteIsHeardThroughItsNotification) {
    StartAndWaitUntil(0.25);
    platform.muted = true;
    scene.Step(kStep);  // the frame that sees the switch flip
    controller->RequestAudio(AudioType::ButtonClick);
    EXPECT_EQ(Plays(AudioType::ButtonClick), 0);
    platform.muted = false;
    scene.Step(kStep);
    controller->RequestAudio(AudioType::ButtonClick);
    EXPECT_EQ(Plays(AudioType::ButtonClick), 1);
}

TEST_F(AudioControllerTest, AfterDisableNothingPlaysEvenWithSoundOn) {
    StartAndWaitUntil(1.0);
    controller->Disable();
    // Evaluating the switches again with sound on must not undo Disable. At 1.0 s every window in
    // the table has passed, so a window cannot be what keeps the mixer empty.
    controller->CheckAudioEnabled();
    for (AudioType type : kAllAudioTypes) controller->RequestAudio(type);
    EXPECT_EQ(mixer.VoiceCount(), 0);
    EXPECT_FALSE(controller->CanPlay());
}

TEST_F(AudioControllerTest, DisabledBeforeItIsCreatedItMakesNoSourcesAndSwitchesItselfOff) {
    Scene other;
    AudioController* early = nullptr;
    {
        Scene::HookBatch batch(other);
        early = &other.CreateGameObject("audio").AddComponent<AudioController>();
        early->audioInfoData = controller->audioInfoData;
        early->Disable();  // the build's feature switch, which runs first
    }
    other.Step(kStep);
    EXPECT_FALSE(early->gameObject.IsActiveSelf());
    EXPECT_EQ(early->SourceOf(AudioType::BlockMatch), nullptr);
    // It registers as the instance even when disabled, so code that reaches the controller this
    // way does not get null.
    EXPECT_EQ(AudioController::Instance(), early);
}

TEST_F(AudioControllerTest, EveryRegisteredButtonClickPlaysTheClickSound) {
    StartAndWaitUntil(0.25);
    ExtensionMethod::OnButtonClicked.Raise();
    ExtensionMethod::OnButtonClicked.Raise();
    EXPECT_EQ(Plays(AudioType::ButtonClick), 2);
}

TEST_F(AudioControllerTest, WhenDestroyedItLetsGoOfTheSwitchAndMuteNotifications) {
    StartAndWaitUntil(0.25);
    // The events are static and may have other listeners, so the test compares counts before and
    // after instead of expecting zero.
    const std::size_t settings = SettingsPanel::OnAudioSettingChanged.Count();
    const std::size_t mute = DeviceMute::Changed.Count();
    // The controller goes with its object, so its pointer must not be used from here on; the
    // checks below use static members only.
    DestroyImmediate(controller->gameObject);
    EXPECT_EQ(SettingsPanel::OnAudioSettingChanged.Count(), settings - 1);
    EXPECT_EQ(DeviceMute::Changed.Count(), mute - 1);
    EXPECT_EQ(AudioController::Instance(), nullptr);
    SettingsPanel::OnAudioSettingChanged.Raise();
    ExtensionMethod::OnButtonClicked.Raise();  // skipped: its owner is gone
}

}  // namespace
}  // namespace zorvik
