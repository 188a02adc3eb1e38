// The mixer heard through frames pulled from it: gain, pitch, overlapping one-shots, pause, loops,
// stop, and clips that are still being rendered while they play.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/audio/audio_mixer.h"
#include "tests/engine/audio/audio_test_util.h"

namespace zorvik {
namespace {

using namespace audio_test;

struct GainCase {
    const char* name;
    float volume;
    float master;
    float oneShotScale;  // < 0: play as the main voice
    bool muted;
    // Level of a clip that holds 0.5 throughout, so it is 0.5 times the product of the gains, or 0
    // when muted.
    float expected;
};

TEST(AudioMixerTest, GainIsSourceVolumeTimesMasterTimesOneShotScale) {
    const GainCase cases[] = {
        {"unity", 1.0f, 1.0f, -1, false, 0.5f},
        {"half volume", 0.5f, 1.0f, -1, false, 0.25f},
        {"half master", 1.0f, 0.5f, -1, false, 0.25f},
        {"both", 0.5f, 0.5f, -1, false, 0.125f},
        {"silent source", 0.0f, 1.0f, -1, false, 0.0f},
        {"one-shot scale on top of volume", 0.5f, 1.0f, 0.5f, false, 0.125f},
        {"muted mixer", 1.0f, 1.0f, -1, true, 0.0f},
        {"volume above 1 is clamped", 3.0f, 1.0f, -1, false, 0.5f},
    };
    for (const GainCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh mixer for each row, since gain ramps from its previous value and would carry
        // over from one row to the next.
        AudioMixer mixer;
        mixer.SetMasterVolume(c.master);
        mixer.SetMuted(c.muted);
        auto channel = mixer.CreateChannel();
        channel->SetVolume(c.volume);
        AudioClipPtr clip = Constant(0.5f, 0.5);
        if (c.oneShotScale < 0) {
            channel->Play(clip->Acquire(), kRate);
        } else {
            // The scale multiplies the channel's volume rather than replacing it: a sample of 0.5
            // x 0.5 x 0.5 gives the 0.125 of the table.
            channel->PlayOneShot(clip->Acquire(), kRate, c.oneShotScale);
        }
        // The first block ramps from the mixer's previous gain; read a later one.
        const Recording out = Pull(mixer, 4096);
        EXPECT_NEAR(out.Left(3000), c.expected, kStep);
        EXPECT_NEAR(out.Right(3000), c.expected, kStep);
    }
}

TEST(AudioMixerTest, MonoReachesBothSidesAndStereoKeepsThemApart) {
    AudioMixer mixer;
    auto mono = mixer.CreateChannel();
    mono->Play(Constant(0.25f, 0.1, 1)->Acquire(), kRate);
    auto stereo = mixer.CreateChannel();
    stereo->Play(Constant(0.125f, 0.1, 2)->Acquire(), kRate);
    const Recording out = Pull(mixer, 1000);
    EXPECT_NEAR(out.Left(500), 0.25f + 0.125f, 2 * kStep);
    // The stereo clip holds 0.125 on the left and -0.125 on the right, so sides that were swapped
    // or mixed together would show as a wrong sum here.
    EXPECT_NEAR(out.Right(500), 0.25f - 0.125f, 2 * kStep);
}

TEST(AudioMixerTest, SumsAboveFullScaleAreClippedNotWrapped) {
    AudioMixer mixer;
    std::vector<std::unique_ptr<MixerChannel>> channels;
    for (int i = 0; i < 4; ++i) {
        channels.push_back(mixer.CreateChannel());
        channels.back()->Play(Constant(0.4f, 0.1)->Acquire(), kRate);
    }
    const Recording out = Pull(mixer, 1000);
    EXPECT_FLOAT_EQ(out.Left(500), 1.0f);
}

TEST(AudioMixerTest, PitchScalesTheFrequencyAndClipRatesAreConverted) {
    struct PitchCase {
        float pitch;
        int clipRate;
        double expectedHz;
    };
    // A voice advances by pitch x clip rate / output rate clip frames per output frame. The last
    // row moves 0.75 x 22050 / 48000, about 0.34 frames at a time, and its 1000 Hz tone comes out
    // at 750 Hz.
    const PitchCase cases[] = {
        {1.0f, kRate, 1000}, {2.0f, kRate, 2000}, {0.5f, kRate, 500},
        {1.5f, kRate, 1500}, {1.0f, 24000, 1000}, {0.75f, 22050, 750},
    };
    for (const PitchCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << " at " << c.clipRate << " Hz");
        AudioMixer mixer;
        auto channel = mixer.CreateChannel();
        AudioClipPtr clip = Sine(1000, 2.0, 0.5f, c.clipRate);
        channel->SetPitch(c.pitch);
        channel->Play(clip->Acquire(), clip->SampleRate());
        const Recording out = Pull(mixer, kRate / 2);
        EXPECT_NEAR(ZeroCrossingHz(out.LeftChannel()), c.expectedHz, c.expectedHz * 0.005);
    }
}

TEST(AudioMixerTest, PitchChangesHowLongAClipLasts) {
    AudioMixer mixer;
    auto channel = mixer.CreateChannel();
    channel->SetPitch(2.0f);
    channel->Play(Constant(0.5f, 0.5)->Acquire(), kRate);
    // At double pitch the 24000-frame clip lasts 12000 output frames. This pull stops at 11744,
    // just before the end, and the next one reaches 12256, just after it.
    Pull(mixer, kRate / 4 - 256);
    EXPECT_TRUE(channel->IsPlaying());
    Pull(mixer, 512);
    EXPECT_FALSE(channel->IsPlaying());
}

TEST(AudioMixerTest, OneShotsOverlapOnOneChannelAndLeaveTheMainVoiceAlone) {
    AudioMixer mixer;
    auto channel = mixer.CreateChannel();
    channel->SetLoop(true);
    channel->Play(Constant(0.1f, 1.0)->Acquire(), kRate);
    AudioClipPtr shot = Constant(0.2f, 0.1);  // 4800 frames
    channel->PlayOneShot(shot->Acquire(), kRate, 1.0f);
    // The pulls cut the timeline where the voices change: the first one-shot covers frames 0 to
    // 4799, the second starts at 2400 and ends at 7199. `both` is the overlap, `second` has only
    // the later one-shot and `after` has neither.
    Recording first = Pull(mixer, 2400);
    channel->PlayOneShot(shot->Acquire(), kRate, 0.5f);
    EXPECT_EQ(channel->OneShotCount(), 2);
    Recording both = Pull(mixer, 2400);
    Recording second = Pull(mixer, 2400);
    Recording after = Pull(mixer, 1000);

    EXPECT_NEAR(first.Left(1000), 0.1f + 0.2f, 3 * kStep);
    EXPECT_NEAR(both.Left(1000), 0.1f + 0.2f + 0.1f,
                3 * kStep);                                  // the main voice and two one-shots
    EXPECT_NEAR(second.Left(1000), 0.1f + 0.1f, 3 * kStep);  // the first one-shot has ended
    EXPECT_NEAR(after.Left(500), 0.1f, 3 * kStep);
    EXPECT_EQ(channel->OneShotCount(), 0);
    EXPECT_TRUE(channel->IsPlaying());
}

TEST(AudioMixerTest, OneShotsBeyondTheLimitEndTheOldest) {
    AudioMixer mixer;
    auto channel = mixer.CreateChannel();
    // One second per shot is far longer than the pull below, so none ends by itself and only
    // dropping the earliest ones can hold the count at the limit.
    AudioClipPtr shot = Constant(0.01f, 1.0);
    for (int i = 0; i < AudioMixer::kMaxOneShots + 5; ++i)
        channel->PlayOneShot(shot->Acquire(), kRate, 1.0f);
    EXPECT_EQ(channel->OneShotCount(), AudioMixer::kMaxOneShots);
    const Recording out = Pull(mixer, 2048);
    EXPECT_NEAR(out.Left(1500), 0.01f * AudioMixer::kMaxOneShots, AudioMixer::kMaxOneShots * kStep);
}

TEST(AudioMixerTest, PauseHoldsThePositionAndResumeCarriesOnFromIt) {
    AudioMixer mixer;
    auto channel = mixer.CreateChannel();
    channel->Play(Sine(440, 2.0)->Acquire(), kRate);
    Pull(mixer, kRate / 2);
    channel->Pause();
    EXPECT_TRUE(channel->IsPaused());
    EXPECT_FALSE(channel->IsPlaying());
    Pull(mixer, 1024);  // the pause fades out over a few milliseconds
    // Read only after the fade, because the position still moves while the pause fades out; a time
    // taken right after Pause() would not match the one at rest.
    const double heldAt = channel->Time();
    const Recording paused = Pull(mixer, kRate / 4);
    EXPECT_EQ(paused.Peak(), 0.0f);
    EXPECT_DOUBLE_EQ(channel->Time(), heldAt);
    EXPECT_NEAR(heldAt, 0.5 + double(AudioMixer::kDeclickFrames) / kRate, 0.01);

    channel->Resume();
    EXPECT_TRUE(channel->IsPlaying());
    const Recording resumed = Pull(mixer, kRate / 4);
    EXPECT_GT(resumed.Peak(), 0.45f);
    EXPECT_NEAR(channel->Time(), heldAt + 0.25, 1e-6);
    // The fade-in starts from silence: no click at the restart.
    EXPECT_LT(LargestStep(resumed.LeftChannel()), 0.05f);
}

TEST(AudioMixerTest, LoopingSeamlesslyRepeatsAClipWithoutAClick) {
    AudioMixer mixer;
    auto channel = mixer.CreateChannel();
    // 0.1 s at 500 Hz holds 50 whole periods, so the loop joins the end to the start exactly.
    AudioClipPtr clip = Sine(500, 0.1, 0.8f);
    channel->SetLoop(true);
    channel->Play(clip->Acquire(), kRate);
    const Recording out = Pull(mixer, kRate);  // ten passes
    const std::vector<float> left = out.LeftChannel();
    // Steepest step of a sine between neighbouring frames: amplitude x 2 pi x frequency / rate,
    // here about 0.052. Dropping a single frame at the loop point would about double it; the extra
    // 1 % below leaves room for rounding.
    const float slope = 0.8f * 2 * std::numbers::pi_v<float> * 500 / kRate;
    EXPECT_LT(LargestStep(left), slope * 1.01f);
    EXPECT_NEAR(ZeroCrossingHz(left), 500, 0.5);
    EXPECT_TRUE(channel->IsPlaying());
    EXPECT_NEAR(channel->Time(), 0.0, 1e-6);  // exactly ten passes
}

TEST(AudioMixerTest, LoopingAtAnotherPitchWrapsBetweenEndAndStart) {
    AudioMixer mixer;
    auto channel = mixer.CreateChannel();
    channel->SetLoop(true);
    // With a step of 1.37 the read position falls between clip frames, and around the loop point
    // it can lie between the last frame and the first.
    channel->SetPitch(1.37f);
    channel->Play(Sine(500, 0.1, 0.8f)->Acquire(), kRate);
    const std::vector<float> left = Pull(mixer, kRate).LeftChannel();
    const float slope = 0.8f * 2 * std::numbers::pi_v<float> * 500 * 1.37f / kRate;
    EXPECT_LT(LargestStep(left), slope * 1.02f);
    EXPECT_NEAR(ZeroCrossingHz(left), 685, 1.0);
}

TEST(AudioMixerTest, AClipThatDoesNotLoopEndsOnce) {
    AudioMixer mixer;
    auto channel = mixer.CreateChannel();
    channel->Play(Constant(0.5f, 0.1)->Acquire(), kRate);
    const Recording out = Pull(mixer, kRate / 5);
    EXPECT_NEAR(out.Left(4000), 0.5f, kStep);
    EXPECT_EQ(out.Peak(4800), 0.0f);
    EXPECT_FALSE(channel->IsPlaying());
    // A paused channel is not playing either; this tells the two apart, as the voice here is gone,
    // not held.
    EXPECT_FALSE(channel->HasMainVoice());
}

TEST(AudioMixerTest, StopFadesEverythingOutAndPlayStartsAgainFromTheBeginning) {
    AudioMixer mixer;
    auto channel = mixer.CreateChannel();
    channel->Play(Sine(440, 2.0)->Acquire(), kRate);
    channel->PlayOneShot(Constant(0.3f, 2.0)->Acquire(), kRate, 1.0f);
    Pull(mixer, kRate / 2);
    channel->Stop();
    // The state is reset at once, before any frame is pulled, although the sound still has to
    // fade. The voices therefore stay in the mixer until the fade is done, and VoiceCount() below
    // confirms that they have left it.
    EXPECT_FALSE(channel->IsPlaying());
    EXPECT_EQ(channel->OneShotCount(), 0);
    EXPECT_DOUBLE_EQ(channel->Time(), 0.0);
    const Recording stopped = Pull(mixer, 4096);
    EXPECT_LT(LargestStep(stopped.LeftChannel()), 0.05f);  // faded, not cut
    EXPECT_EQ(stopped.Peak(AudioMixer::kDeclickFrames + 1), 0.0f);
    EXPECT_EQ(mixer.VoiceCount(), 0);

    channel->Play(Sine(440, 2.0)->Acquire(), kRate);
    Pull(mixer, 4800);
    // 4800 frames are 0.1 s; a voice that went on from where it was stopped would read above 0.5
    // s.
    EXPECT_NEAR(channel->Time(), 0.1, 1e-6);
}

TEST(AudioMixerTest, VolumeChangesRampInsteadOfStepping) {
    AudioMixer mixer;
    auto channel = mixer.CreateChannel();
    channel->Play(Constant(0.5f, 1.0)->Acquire(), kRate);
    // Lets the gain settle at full volume, so that the ramp measured next starts from 0.5.
    Pull(mixer, 1024);
    channel->SetVolume(0.0f);
    // Mixed in blocks of 256 frames, with the ramp spread over the first: 0.5 / 256 is about 0.002
    // per frame, below the 0.0025 allowed. Frame 127 is halfway, at 0.25, and frame 600 is past
    // the ramp, in exact silence.
    const Recording out = Pull(mixer, 1024, 256);
    EXPECT_LT(LargestStep(out.LeftChannel()), 0.5f / 200);
    EXPECT_NEAR(out.Left(127), 0.25f, 0.01f);
    EXPECT_EQ(out.Left(600), 0.0f);
}

TEST(AudioMixerTest, AVoiceWaitsWhereTheRenderHasNotArrivedAndCarriesOnWithoutSkipping) {
    const int frames = 20000;
    // Sample i is i / frames, published in two steps as a renderer would.
    auto buffer = std::make_shared<ClipBuffer>(1, frames);
    std::vector<float> ramp(frames);
    for (int i = 0; i < frames; ++i) ramp[std::size_t(i)] = float(i) / frames;
    buffer->Write(0, ramp.data(), frames);
    // All samples are written already, but only the first 5000 count as ready. The voice must go
    // by what is published, not by what the buffer happens to hold.
    buffer->Publish(5000);

    AudioMixer mixer;
    auto channel = mixer.CreateChannel();
    channel->Play(buffer, kRate);
    const Recording early = Pull(mixer, 8000);
    EXPECT_NEAR(early.Left(4998), 4998.0f / frames, kStep);
    EXPECT_EQ(early.Left(6000), 0.0f);  // waiting, silent
    EXPECT_TRUE(channel->IsPlaying());
    EXPECT_NEAR(channel->Time(), 4998.0 / kRate, 2.0 / kRate);

    buffer->Publish(frames);
    // Frame 5000 holds 0.25; had the position followed the 8000 frames pulled so far, the voice
    // would come in at about 0.4.
    const Recording late = Pull(mixer, 1000);
    // It carries on right after the last frame it played, not where the clock would have been.
    EXPECT_NEAR(late.Left(2), 5000.0f / frames, 2.0f / frames);
}

// What matters is that calls from two threads neither crash nor hang; no sound is compared.
TEST(AudioMixerTest, ChannelsCanBeDrivenWhileAnotherThreadMixes) {
    AudioMixer mixer;
    AudioClipPtr clip = Sine(300, 0.2);
    std::atomic<bool> done{false};
    std::thread audio([&] {
        std::vector<float> out(512 * 2);
        while (!done) {
            mixer.Mix(out.data(), 512);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });
    // Keep at it until the audio thread has mixed a good number of blocks alongside.
    for (int round = 0; round < 200 || mixer.MixedFrames() < 512 * 20; ++round) {
        // A new channel each round, so that channels join and leave the mixer while it is mixing.
        auto channel = mixer.CreateChannel();
        channel->Play(clip->Acquire(), kRate);
        channel->PlayOneShot(clip->Acquire(), kRate, 0.5f);
        channel->SetVolume(float(round % 10) / 10);
        channel->SetPitch(1.0f + float(round % 3));
        if (round % 2) channel->Pause();
        (void)channel->Time();
        channel->Resume();
        // On every third round, starting with the first, the channel is destroyed without being
        // stopped, so that path runs against the mixing thread too.
        if (round % 3) channel->Stop();
    }
    // Set before the join, or the thread would loop for ever. The join in turn has to come before
    // `mixer` and `done` go out of scope, as the thread uses both by reference.
    done = true;
    audio.join();
    EXPECT_GE(mixer.MixedFrames(), 512 * 20);
}

}  // namespace
}  // namespace zorvik
