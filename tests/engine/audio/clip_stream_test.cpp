// Streamed clips: a voice plays exactly the clip's samples from a ring a second or so long, across
// the loop's seam and after a jump, whether the frames are synthesised as it plays, follow a cache
// file being written or come from one written before; a cache file that is damaged is written
// anew; and a playing stream holds its ring, never the clip.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/audio/audio_clip.h"
#include "engine/audio/render_worker.h"
#include "engine/audio/sound_cache.h"
#include "tests/engine/audio/audio_test_util.h"

namespace zorvik {
namespace {

namespace fs = std::filesystem;
using namespace audio_test;

// The left sample of frame `i` of the test clip (the right one is its negative).
float Expected(std::int64_t i) {
    return float((i * 7919) % 20000) / 20000.0f - 0.5f;
}

// Makes the test clip in uneven pieces, now and then spending a call preparing, as the
// synthesiser's generators may.
class PatternGenerator : public SampleGenerator {
public:
    explicit PatternGenerator(std::int64_t* made) : _made(made) {}
    int Generate(float* out, int frames) override {
        if (++_calls % 5 == 0) return 0;
        const int count = std::min(frames, 700 - int(_at % 700));
        for (int n = 0; n < count; ++n, ++_at) {
            out[2 * n] = Expected(_at);
            out[2 * n + 1] = -Expected(_at);
        }
        *_made += count;
        return count;
    }
    void Rewind() override { _at = 0; }

private:
    std::int64_t* _made;
    std::int64_t _at = 0;
    int _calls = 0;
};

class ClipStreamTest : public testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("zorvik-stream-" +
               std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
    }
    void TearDown() override {
        AudioClip::SetCache("", "");
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    void UseCache() { AudioClip::SetCache(dir.string(), "recipe 1"); }

    // A stereo clip longer than a stream's ring; counts the generators made and frames made.
    AudioClipPtr Pattern(double seconds = 3.0) {
        return AudioClip::Streamed("pattern", 2, std::int64_t(seconds * kRate), [this] {
            ++generators;
            return std::make_unique<PatternGenerator>(&framesMade);
        });
    }

    // Pulls `frames` from the mixer, letting the worker fill the rings before every block.
    Recording Listen(std::size_t frames) {
        Recording recording;
        recording.samples.resize(frames * 2);
        for (std::size_t at = 0; at < frames; at += 512) {
            RenderWorker::Shared().Settle();
            const int count = int(std::min<std::size_t>(512, frames - at));
            mixer.Mix(recording.samples.data() + at * 2, count);
        }
        return recording;
    }

    // How many frames of `recording` differ from the clip's from `clipFrame` on, looping.
    static std::size_t Mismatches(const Recording& recording, std::int64_t clipFrame,
                                  std::int64_t length) {
        std::size_t wrong = 0;
        for (std::size_t i = 0; i < recording.Frames(); ++i) {
            const std::int64_t frame = (clipFrame + std::int64_t(i)) % length;
            const float left = ClipBuffer::FromStored(ClipBuffer::ToStored(Expected(frame)));
            if (std::abs(recording.Left(i) - left) > 1e-6f ||
                std::abs(recording.Right(i) + left) > 1e-6f)
                ++wrong;
        }
        return wrong;
    }

    AudioMixer mixer;
    fs::path dir;
    int generators = 0;
    std::int64_t framesMade = 0;
};

TEST_F(ClipStreamTest, AVoicePlaysExactlyTheClipAcrossTheLoopFromEverySource) {
    struct Case {
        const char* what;
        bool cache;
        int generatorsMade;  // by this play
    };
    // In this order: the second cached play finds the file the first one wrote.
    const Case cases[] = {
        {"synthesised as it plays", false, 1},
        {"following the cache file being written", true, 1},
        {"from the cache file written before", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.cache) UseCache();
        AudioClipPtr clip = Pattern();
        const int before = generators;
        auto channel = mixer.CreateChannel();
        channel->SetLoop(true);
        channel->Play(clip->OpenStream(), kRate);
        // Twice round and a bit: the ring wraps many times and the voice crosses the seam.
        const Recording heard = Listen(std::size_t(clip->Frames() * 2 + 5000));
        EXPECT_EQ(Mismatches(heard, 0, clip->Frames()), 0u);
        EXPECT_EQ(generators - before, c.generatorsMade);
        channel.reset();
        Listen(1024);  // the stopped voice's fade ends
        RenderWorker::Shared().Settle();
    }
    ASSERT_FALSE(Pattern()->CachePath().empty());
    ClipBuffer kept(2, Pattern()->Frames());
    EXPECT_TRUE(sound_cache::Load(Pattern()->CachePath(),
                                  sound_cache::Key("recipe 1", "pattern", 2, kept.Frames(), kRate),
                                  kRate, kept))
        << "the file written while the clip played is a whole, valid cache file";
}

TEST_F(ClipStreamTest, SettingTheTimePlaysOnFromThereAndAnEndedClipFallsSilent) {
    AudioClipPtr clip = Pattern();
    auto channel = mixer.CreateChannel();
    channel->Play(clip->OpenStream(), kRate);
    EXPECT_EQ(Mismatches(Listen(2000), 0, clip->Frames()), 0u);
    channel->SetTime(2.0);
    const Recording later = Listen(20000);
    EXPECT_NEAR(channel->Time(), 2.0 + 20000.0 / kRate, 1e-9);
    // Without a loop the voice ends at the clip's end: what follows is silence.
    EXPECT_EQ(Mismatches(later, 2 * kRate, clip->Frames()), 0u);
    Listen(std::size_t(clip->Frames()));
    EXPECT_FALSE(channel->HasMainVoice());
    EXPECT_EQ(Listen(1000).Peak(), 0.0f);
}

TEST_F(ClipStreamTest, APlayingStreamHoldsItsRingAndNotTheClip) {
    UseCache();
    AudioClipPtr clip = Pattern(30.0);
    const std::size_t whole = std::size_t(clip->Frames()) * 2 * sizeof(std::int16_t);
    auto channel = mixer.CreateChannel();
    channel->Play(clip->OpenStream(), kRate);
    Listen(kRate);
    EXPECT_GT(AudioClip::ResidentGeneratedBytes(), 0u);
    EXPECT_LE(AudioClip::ResidentGeneratedBytes(), whole / 10);
    channel->Stop();
    Listen(1024);
    channel.reset();
    RenderWorker::Shared().Settle();
    EXPECT_EQ(ClipStream::OpenBytes(), 0u) << "a stream ends with its voice";
}

TEST_F(ClipStreamTest, ADamagedCacheFileIsWrittenAnewAndPlaysTheClip) {
    UseCache();
    const auto playOnce = [&] {
        AudioClipPtr clip = Pattern();
        auto channel = mixer.CreateChannel();
        channel->Play(clip->OpenStream(), kRate);
        const Recording heard = Listen(std::size_t(clip->Frames()));
        channel.reset();
        RenderWorker::Shared().Settle();
        return Mismatches(heard, 0, clip->Frames());
    };
    EXPECT_EQ(playOnce(), 0u);
    const std::string path = Pattern()->CachePath();
    std::string bytes;
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    ASSERT_GT(bytes.size(), 1000u);
    std::string flipped = bytes;
    flipped[flipped.size() - 100] = char(flipped[flipped.size() - 100] ^ 0x40);
    struct Case {
        const char* what;
        std::string content;
    };
    const Case cases[] = {
        {"a sample changed near the end", flipped},
        {"cut short", bytes.substr(0, bytes.size() / 2)},
        {"only the header", bytes.substr(0, 48)},
        {"not a cache file", "RIFF and the rest of a wave file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.content;
        const int before = generators;
        EXPECT_EQ(playOnce(), 0u);
        EXPECT_EQ(generators, before + 1) << "synthesised anew";
        EXPECT_EQ(fs::file_size(path), bytes.size()) << "and kept again";
    }
}

}  // namespace
}  // namespace zorvik
