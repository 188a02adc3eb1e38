// The AudioSource component on a scene object, heard through the mixer it plays into.

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "tests/engine/audio/audio_test_util.h"

namespace zorvik {
namespace {

using namespace audio_test;

// Hangs an AudioSource on an object in a started scene and judges it by its own play state and by
// the samples the mixer hands out. Sound time moves when a test calls Pull, not with the clock, so
// a test sets the source up, pulls a known number of frames and then checks level, time or state.
// The last test does without the fixture, because there the mixer has to be destroyed before the
// source.
class AudioSourceTest : public testing::Test {
protected:
    AudioSourceTest() { scene.Start(); }

    AudioSource& MakeSource() {
        return scene.CreateGameObject("speaker").AddComponent<AudioSource>(mixer);
    }

    // Declared before the scene, so it is destroyed after it and outlives the sources during
    // teardown.
    AudioMixer mixer;
    Scene scene;
};

TEST_F(AudioSourceTest, PlaysItsClipWithItsVolumeAndLoopsWhenAsked) {
    AudioSource& source = MakeSource();
    source.SetClip(Constant(0.5f, 0.1));
    source.SetVolume(0.5f);
    source.SetLoop(true);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    const Recording out = Pull(mixer, kRate);  // ten times the clip's length
    // Clip level 0.5 times volume 0.5 gives 0.25; reading ten frames before the end shows that the
    // clip is still going round.
    EXPECT_NEAR(out.Left(kRate - 10), 0.25f, kStep);
    EXPECT_TRUE(source.IsPlaying());

    source.SetLoop(false);
    // At most one pass of 0.1 s is left to play out, so 0.2 s is enough to reach the end.
    Pull(mixer, kRate / 5);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, NothingPlaysWithoutAClipOrWhileDisabledOrInactive) {
    AudioSource& source = MakeSource();
    source.Play();
    EXPECT_FALSE(source.IsPlaying());

    source.SetClip(Constant(0.5f, 1.0));
    source.SetEnabled(false);
    source.Play();
    source.PlayOneShot(Constant(0.5f, 1.0));
    EXPECT_FALSE(source.IsPlaying());

    // Enabled again so that the inactive object is the one reason left for refusing to play.
    source.SetEnabled(true);
    source.gameObject.SetActive(false);
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(Pull(mixer, 2048).Peak(), 0.0f);
}

TEST_F(AudioSourceTest, DisablingTheSourceOrItsObjectStopsIt) {
    AudioSource& source = MakeSource();
    source.SetClip(Constant(0.5f, 1.0));
    source.Play();
    source.SetEnabled(false);
    EXPECT_FALSE(source.IsPlaying());

    source.SetEnabled(true);
    source.Play();
    source.gameObject.SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, ChangingTheClipEndsTheMainSoundButNotTheOneShots) {
    AudioSource& source = MakeSource();
    source.SetClip(Constant(0.25f, 1.0));
    source.Play();
    source.PlayOneShot(Constant(0.125f, 1.0));
    Pull(mixer, 1024);
    source.SetClip(Constant(0.5f, 1.0));
    const Recording out = Pull(mixer, 2048);
    // The old clip still sounding would read 0.25 + 0.125 = 0.375, and the new one starting by
    // itself 0.625; 0.125 is the one-shot alone.
    EXPECT_NEAR(out.Left(1500), 0.125f, kStep);
    EXPECT_TRUE(source.IsPlaying());  // the one-shot
    EXPECT_DOUBLE_EQ(source.Time(), 0.0);
}

TEST_F(AudioSourceTest, TimeFollowsTheMixAndCanBeSet) {
    AudioSource& source = MakeSource();
    source.SetClip(Sine(220, 4.0));
    source.Play();
    Pull(mixer, kRate / 2);
    EXPECT_NEAR(source.Time(), 0.5, 1e-6);
    source.SetTime(3.0);
    Pull(mixer, kRate / 4);
    EXPECT_NEAR(source.Time(), 3.25, 1e-6);
    source.Pause();
    EXPECT_TRUE(source.IsPaused());
    source.UnPause();
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(AudioSourceTest, ADestroyedSourceFallsSilentAndTheMixerMayOutliveIt) {
    AudioSource& source = MakeSource();
    source.SetClip(Constant(0.5f, 1.0));
    source.SetLoop(true);
    source.Play();
    Pull(mixer, 1024);
    DestroyImmediate(source.gameObject);
    const Recording out = Pull(mixer, 2048);
    // The stopped voice is allowed a short fade against clicks, so silence is demanded from just
    // after it.
    EXPECT_EQ(out.Peak(AudioMixer::kDeclickFrames + 1), 0.0f);
    EXPECT_EQ(mixer.VoiceCount(), 0);
}

TEST(AudioSourceMixerTest, ASourceMayOutliveItsMixer) {
    Scene scene;
    auto mixer = std::make_unique<AudioMixer>();
    AudioSource& source = scene.CreateGameObject("late").AddComponent<AudioSource>(*mixer);
    source.SetClip(Constant(0.5f, 1.0));
    source.Play();
    mixer.reset();
    source.Stop();
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
}

}  // namespace
}  // namespace zorvik
