// The game's synthesised clips: nothing rendered up front, the effects at their level and free of
// clicks, the music well-formed and quieter than the effects, the ambience loops seamless.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/synth/song.h"
#include "engine/audio/synth/synth_math.h"
#include "game/feedback/audio_library.h"
#include "game/feedback/bgm_controller.h"

namespace zorvik {
namespace {

// Renders the game's synthesised clips and measures the samples, so that a change to a sound or
// song is caught by numbers and not by ear. Each test makes its own AudioLibrary, finds clips by
// name and gets a finished buffer with AcquireComplete, which is when the rendering cost is paid.
// Measure reduces a run of samples to its peak, its average level and whether every value is
// finite, and the tests compare these with limits in decibels. Samples are stereo and interleaved,
// so a frame count is doubled before it is used as a sample count.
struct Levels {
    float peak = 0;
    double rms = 0;
    bool finite = true;
};

// The count is in samples, not frames. An empty run gives zero levels, since the divisor is at
// least 1. A NaN leaves the peak as it was, because std::max keeps its first argument when the
// comparison fails, so callers must look at `finite` as well.
Levels Measure(const float* samples, std::size_t count) {
    Levels levels;
    double sum = 0;
    for (std::size_t i = 0; i < count; ++i) {
        levels.finite = levels.finite && std::isfinite(samples[i]);
        levels.peak = std::max(levels.peak, std::abs(samples[i]));
        sum += double(samples[i]) * samples[i];
    }
    levels.rms = std::sqrt(sum / double(std::max<std::size_t>(count, 1)));
    return levels;
}

// The tests of level, silence and repeatability loop over this list, so a new effect is measured
// only once it is added here.
const char* const kEffects[] = {audio_clips::kButtonClick, audio_clips::kBlockMatch,
                                audio_clips::kSuccess,     audio_clips::kFail,
                                audio_clips::kPanelOpen,   audio_clips::kPanelClose,
                                audio_clips::kCoinPickup};

TEST(AudioLibraryTest, MakingTheLibraryRendersNothing) {
    AudioLibrary library;
    const auto names = library.Names();
    // Seven effects, four songs and two ambience loops. Listing and finding clips must stay free
    // of rendering, which is why residency is checked after each Find.
    EXPECT_EQ(names.size(), 7u + 4u + 2u);
    for (const std::string& name : names) EXPECT_FALSE(library.Find(name)->IsResident()) << name;
    EXPECT_EQ(library.Find("no such clip"), nullptr);
}

TEST(AudioLibraryTest, EffectsPeakAtMinusThreeDecibelsAndStartAndEndInSilence) {
    AudioLibrary library;
    for (const char* name : kEffects) {
        SCOPED_TRACE(name);
        AudioClipPtr clip = library.Find(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_LE(clip->Length(), 3.0);
        auto buffer = clip->AcquireComplete();
        const std::size_t samples = std::size_t(buffer->Frames()) * std::size_t(buffer->Channels());
        const std::vector<float> floats = buffer->ToFloats();
        const Levels all = Measure(floats.data(), samples);
        EXPECT_TRUE(all.finite);
        // -3 dB is a gain of about 0.708. The average must also stay above -35 dB, about 0.018, so
        // a clip with one lone spike does not pass.
        EXPECT_NEAR(all.peak, synth::DbToGain(-3), 1e-3);
        EXPECT_GT(all.rms, synth::DbToGain(-35));
        // It starts from silence without a jump, and has died away before its end: no click
        // when it starts or stops.
        const float* s = floats.data();
        EXPECT_LT(std::max(std::abs(s[0]), std::abs(s[1])), 0.01f);
        float step = 0;
        // Samples i and i - 2 are neighbours on the same channel. The loop covers the first 96
        // frames, 2 ms at 48 kHz.
        for (std::size_t i = 2; i < 2 * 96; ++i) step = std::max(step, std::abs(s[i] - s[i - 2]));
        EXPECT_LT(step, 0.25f);
        // 480 frames of two samples each, the last 10 ms.
        const std::size_t lastTen = 2 * 480;
        EXPECT_LT(Measure(s + samples - lastTen, lastTen).peak, synth::DbToGain(-40));
    }
}

TEST(AudioLibraryTest, ClipsRenderToTheSameSamplesInEveryRun) {
    // Two libraries are needed: asking one library twice could compare a cached buffer with
    // itself.
    AudioLibrary first, second;
    for (const char* name : kEffects) {
        auto a = first.Find(name)->AcquireComplete();
        auto b = second.Find(name)->AcquireComplete();
        // The lengths have to match before the samples are compared, because std::equal reads as
        // many samples from b as a holds.
        ASSERT_EQ(a->Frames(), b->Frames());
        EXPECT_TRUE(std::equal(a->Samples(), a->Samples() + a->Frames() * 2, b->Samples())) << name;
    }
}

TEST(AudioLibraryTest, EverySongIsWellWrittenAndBetweenOneAndTwoMinutesLong) {
    const auto& songs = AudioLibrary::Songs();
    ASSERT_EQ(songs.size(), 4u);
    AudioLibrary library;
    for (const synth::Song& song : songs) {
        SCOPED_TRACE(song.name);
        // CheckSong returns a list of problems, so an empty list means the song is well formed.
        EXPECT_TRUE(synth::CheckSong(song).empty())
            << testing::PrintToString(synth::CheckSong(song));
        EXPECT_GE(song.bpm, 90);
        EXPECT_LE(song.bpm, 120);
        const double seconds = synth::SongSeconds(song);
        EXPECT_GE(seconds, 60);
        EXPECT_LE(seconds, 120);
        ASSERT_NE(library.Find(song.name), nullptr);
        EXPECT_NEAR(library.Find(song.name)->Length(), seconds, 0.01);
    }
}

TEST(AudioLibraryTest, MusicSoundsWithoutClippingEquallyLoudAndBelowTheEffects) {
    // The opening of each track, rendered as the clip renders it: the intro and the theme's start.
    const double seconds = 14.0;
    double loudestEffect = 0;
    double firstDb = 0;
    AudioLibrary library;
    for (const char* name : kEffects) {
        auto buffer = library.Find(name)->AcquireComplete();
        loudestEffect =
            std::max(loudestEffect,
                     Measure(buffer->ToFloats().data(), std::size_t(buffer->Frames()) * 2).rms);
    }
    for (const synth::Song& song : AudioLibrary::Songs()) {
        SCOPED_TRACE(song.name);
        // Only 14 s of each song is rendered, 672000 frames at 48 kHz, by calling the synth
        // directly; going through the clip would render one to two minutes per track.
        ClipBuffer buffer(2, std::int64_t(seconds * AudioClip::kSampleRate));
        std::atomic<bool> cancel{false};
        synth::RenderScore(synth::ArrangeSong(song), song.mix, buffer, cancel);
        const Levels levels = Measure(buffer.ToFloats().data(), std::size_t(buffer.Frames()) * 2);
        EXPECT_TRUE(levels.finite);
        EXPECT_GT(levels.rms, synth::DbToGain(-36)) << "nearly silent";
        EXPECT_LT(levels.peak, synth::DbToGain(-2)) << "too hot: the ceiling bends it";
        // As the music controller plays it, below every effect's level.
        EXPECT_LT(levels.rms * BGMController::kMusicVolume, loudestEffect);
        // One loudness for every track, so the rotation never jumps from one to the next.
        const double db = 20 * std::log10(levels.rms);
        // Zero serves as "not set yet". A track that passes the peak check has an average below -2
        // dB, so no real level is mistaken for it. All tracks are held to the first, so two later
        // ones may differ by up to 4 dB, for example -18 and -22 around -20.
        if (firstDb == 0) firstDb = db;
        EXPECT_NEAR(db, firstDb, 2.0) << "against the main track";
    }
}

TEST(AudioLibraryTest, AmbienceLoopsJoinWithoutASeam) {
    AudioLibrary library;
    for (const char* name : {audio_clips::kSea, audio_clips::kWind}) {
        SCOPED_TRACE(name);
        AudioClipPtr clip = library.Find(name);
        auto buffer = clip->AcquireComplete();
        ASSERT_TRUE(buffer->IsComplete());
        EXPECT_GE(clip->Length(), 10.0);
        const std::vector<float> floats = buffer->ToFloats();
        const float* s = floats.data();
        const std::size_t frames = std::size_t(buffer->Frames());
        // The tolerance is one unit of the stored sample scale, the finest difference the buffer
        // can hold.
        EXPECT_NEAR(Measure(s, frames * 2).peak, synth::DbToGain(-3),
                    1.0f / ClipBuffer::kFullScale);
        for (int side = 0; side < 2; ++side) {
            float largest = 0;
            for (std::size_t i = 1; i < frames; ++i)
                largest = std::max(largest, std::abs(s[2 * i + side] - s[2 * (i - 1) + side]));
            // When the loop repeats, the last frame is followed by the first, so this is the jump
            // heard at the join. If the largest step inside the clip is 0.04, the join must stay
            // below 0.02.
            const float seam = std::abs(s[side] - s[2 * (frames - 1) + side]);
            EXPECT_LE(seam, largest) << "side " << side;
            EXPECT_LT(seam, largest * 0.5f) << "side " << side;
        }
    }
}

}  // namespace
}  // namespace zorvik
