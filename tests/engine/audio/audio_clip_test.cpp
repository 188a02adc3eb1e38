// Generated clips: rendered when first asked for (short ones at once, long ones in the background),
// the same every time, and dropped again under a memory budget only when nobody plays them.

#include <gtest/gtest.h>

#include <atomic>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "tests/engine/audio/audio_test_util.h"

namespace zorvik {
namespace {

using namespace audio_test;

// Sample i of the clip is (i % 1000) / 1000, rendered in chunks as the music renderer does.
AudioClip::Renderer Sawtooth(std::atomic<int>* renders = nullptr) {
    return [renders](ClipBuffer& buffer, const std::atomic<bool>& cancel) {
        if (renders) ++*renders;
        std::vector<float> block;
        for (std::int64_t at = 0; at < buffer.Frames() && !cancel; at += 4096) {
            const std::int64_t end = std::min(at + 4096, buffer.Frames());
            block.clear();
            for (std::int64_t i = at; i < end; ++i)
                for (int c = 0; c < buffer.Channels(); ++c)
                    block.push_back(float(i % 1000) / 1000.0f);
            buffer.Write(at, block.data(), end - at);
            buffer.Publish(end);
        }
    };
}

TEST(AudioClipTest, AShortGeneratedClipIsCompleteAsSoonAsItIsAskedFor) {
    std::atomic<int> renders{0};
    AudioClipPtr clip = AudioClip::Generated("blip", 1, kRate / 10, Sawtooth(&renders));
    EXPECT_FALSE(clip->IsResident());
    EXPECT_EQ(renders, 0);  // nothing is rendered before it is needed
    auto buffer = clip->Acquire();
    EXPECT_TRUE(buffer->IsComplete());
    EXPECT_NEAR(buffer->Sample(1234), 0.234f, 1.0f / ClipBuffer::kFullScale);
    clip->Acquire();
    EXPECT_EQ(renders, 1);
}

TEST(AudioClipTest, ALongClipRendersInTheBackgroundAndCanBeWaitedFor) {
    AudioClipPtr clip = AudioClip::Generated("track", 2, std::int64_t(kRate) * 5, Sawtooth());
    auto buffer = clip->AcquireComplete();
    ASSERT_TRUE(buffer->IsComplete());
    EXPECT_EQ(buffer->Channels(), 2);
    EXPECT_NEAR(clip->Length(), 5.0, 1e-9);
}

TEST(AudioClipTest, AReleasedClipRendersAgainToTheSameSamples) {
    std::atomic<int> renders{0};
    AudioClipPtr clip = AudioClip::Generated("again", 1, kRate, Sawtooth(&renders));
    std::vector<std::int16_t> first;
    {
        auto buffer = clip->AcquireComplete();
        first.assign(buffer->Samples(), buffer->Samples() + buffer->Frames());
    }
    clip->Release();
    EXPECT_FALSE(clip->IsResident());
    auto again = clip->AcquireComplete();
    EXPECT_EQ(renders, 2);
    EXPECT_TRUE(std::equal(first.begin(), first.end(), again->Samples()));
}

TEST(AudioClipTest, AClipThatIsPlayingIsNotReleased) {
    AudioClipPtr clip = AudioClip::Generated("held", 1, kRate, Sawtooth());
    AudioMixer mixer;
    auto channel = mixer.CreateChannel();
    channel->Play(clip->AcquireComplete(), kRate);
    clip->Release();
    EXPECT_TRUE(clip->IsResident());
    channel.reset();  // the channel lets go of it
    Pull(mixer, 1024);
    clip->Release();
    EXPECT_FALSE(clip->IsResident());
}

TEST(AudioClipTest, OverTheBudgetTheLeastRecentlyUsedIdleClipsGoFirst) {
    const std::int64_t frames = 3 * kRate;  // long enough to be let go; 288 000 bytes, mono
    const std::size_t bytes = std::size_t(frames) * sizeof(std::int16_t);
    AudioClipPtr a = AudioClip::Generated("a", 1, frames, Sawtooth());
    AudioClipPtr b = AudioClip::Generated("b", 1, frames, Sawtooth());
    AudioClipPtr c = AudioClip::Generated("c", 1, frames, Sawtooth());
    const std::size_t before = AudioClip::ResidentGeneratedBytes();
    AudioClip::SetResidentBudget(before + 2 * bytes);
    a->AcquireComplete();
    auto playingB = b->AcquireComplete();  // held as a source would hold it
    c->AcquireComplete();
    // Three clips over a budget of two: `a` is the oldest and idle.
    EXPECT_FALSE(a->IsResident());
    EXPECT_TRUE(b->IsResident());
    EXPECT_TRUE(c->IsResident());
    // Asking for `a` again puts it back; `b` is older than `c` but still held, so `c` goes.
    a->AcquireComplete();
    EXPECT_TRUE(a->IsResident());
    EXPECT_TRUE(b->IsResident());
    EXPECT_FALSE(c->IsResident());
    AudioClip::SetResidentBudget(AudioClip::kDefaultResidentBudget);
}

TEST(AudioClipTest, ATrackThatStoppedIsLetGoAtTheNextPlayOfAnything) {
    const std::int64_t frames = 3 * kRate;
    AudioClipPtr track = AudioClip::Generated("track", 1, frames, Sawtooth());
    AudioClipPtr click = AudioClip::Generated("click", 1, kRate / 10, Sawtooth());
    click->Acquire();
    AudioMixer mixer;
    auto channel = mixer.CreateChannel();
    AudioClip::SetResidentBudget(AudioClip::ResidentGeneratedBytes() + 100);
    channel->Play(track->AcquireComplete(), kRate);
    EXPECT_TRUE(track->IsResident()) << "over the budget, but playing";
    channel->Stop();
    Pull(mixer, 1024);  // the stop's fade is over; the mixer let go of it
    EXPECT_TRUE(track->IsResident());
    click->Acquire();
    EXPECT_FALSE(track->IsResident());
    AudioClip::SetResidentBudget(AudioClip::kDefaultResidentBudget);
}

TEST(AudioClipTest, ShortClipsStayWhateverTheBudget) {
    AudioClipPtr blip = AudioClip::Generated("blip", 1, kRate / 2, Sawtooth());
    blip->Acquire();
    AudioClip::SetResidentBudget(0);
    EXPECT_TRUE(blip->IsResident());
    AudioClip::SetResidentBudget(AudioClip::kDefaultResidentBudget);
}

TEST(AudioClipTest, PreparingRendersInTheBackgroundSoThatTheFirstPlayFindsItReady) {
    std::atomic<int> renders{0};
    AudioClipPtr click = AudioClip::Generated("click", 1, kRate / 10, Sawtooth(&renders));
    click->Prepare();
    click->Prepare();
    auto buffer = click->AcquireComplete();
    EXPECT_TRUE(buffer->IsComplete());
    EXPECT_EQ(renders, 1);
}

TEST(AudioClipTest, ClipsFromSamplesKeepThemAndDropAnUnfinishedFrame) {
    AudioClipPtr clip = AudioClip::FromSamples("odd", 2, {0.1f, 0.2f, 0.3f, 0.4f, 0.5f});
    EXPECT_EQ(clip->Frames(), 2);
    clip->Release();
    EXPECT_TRUE(clip->IsResident());
    EXPECT_FALSE(clip->IsGenerated());
}

}  // namespace
}  // namespace zorvik
