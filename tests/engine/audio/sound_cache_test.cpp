// Synthesised clips kept on disk: 16-bit samples, a render written once and read back instead of
// rendering again, and a file of another recipe, size or content never taken for the clip.

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/audio/audio_clip.h"
#include "engine/audio/sound_cache.h"
#include "tests/engine/audio/audio_test_util.h"

namespace zorvik {
namespace {

namespace fs = std::filesystem;
using namespace audio_test;

// Checks how ClipBuffer stores samples and how generated clips are kept in and read back from a
// cache folder. The fixture points the process-wide cache setting at a folder of the test's own,
// and Ramp makes a new clip object on each call whose render callback raises a counter. Acquiring
// a clip therefore shows by that counter whether it was rendered or came from disk. Between two
// acquisitions the tests change the recipe, the folder or the file's bytes and look at the
// counter, the samples and the files that remain.
TEST(ClipBufferTest, SamplesAreKeptAsSixteenBitsWithinHalfAStep) {
    struct Case {
        float in;
        float out;
    };
    const Case cases[] = {
        {0.0f, 0.0f},   {1.0f, 1.0f}, {-1.0f, -1.0f},
        {0.5f, 0.5f},   {1.7f, 1.0f},  // clipped, not wrapped round
        {-3.0f, -1.0f}, {NAN, 0.0f},   // not a number is silence
        {0.3f, 0.3f},
    };
    for (const Case& c : cases) {
        const float kept = ClipBuffer::FromStored(ClipBuffer::ToStored(c.in));
        // Rounding to the nearest stored value is off by half a step at most, which a value
        // between two steps, such as 0.3, needs.
        EXPECT_NEAR(kept, c.out, 0.5f * kStep) << c.in;
    }
    ClipBuffer buffer(2, 1000);
    EXPECT_EQ(buffer.Bytes(), 1000u * 2 * sizeof(std::int16_t));
    // Two stereo frames, though the write below asks for five: from frame 998 of 1000 just two
    // fit, and the write must not read beyond those from this array either.
    const float frames[4] = {0.25f, -0.25f, 0.75f, -0.75f};
    buffer.Write(998, frames, 5);  // runs past the end: only what fits is stored
    // Samples are indexed interleaved, so frame 998's left is 2 * 998 = 1996 and frame 999's right
    // is 1999.
    EXPECT_NEAR(buffer.Sample(1996), 0.25f, kStep);
    EXPECT_NEAR(buffer.Sample(1999), -0.75f, kStep);
    EXPECT_EQ(buffer.ReadyFrames(), 0) << "written is not yet published";
}

class SoundCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("zorvik-sound-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A folder left by an interrupted run would hold finished files, and the first render of a
        // test would then be skipped.
        fs::remove_all(dir);
        AudioClip::SetCache(dir.string(), "recipe 1");
    }
    void TearDown() override {
        // The setting is shared by the whole process, so it is replaced before the folder goes;
        // otherwise later clips would still be pointed at it.
        AudioClip::SetCache("", "");
        // Passing an error code keeps a failed delete from throwing out of the teardown.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // A two-second stereo clip of a rising ramp; counts its renders.
    AudioClipPtr Ramp(const char* name) {
        return AudioClip::Generated(name, 2, 2 * kRate,
                                    [this](ClipBuffer& buffer, const std::atomic<bool>&) {
                                        ++renders;
                                        std::vector<float> block(std::size_t(buffer.Frames()) * 2);
                                        for (std::size_t i = 0; i < block.size(); ++i)
                                            block[i] = float(i % 2000) / 2000.0f - 0.5f;
                                        buffer.Write(0, block.data(), buffer.Frames());
                                        // Has to come after the write: readers go by the published
                                        // count, and without it the buffer would not be complete.
                                        buffer.Publish(buffer.Frames());
                                    });
    }
    // Gives an empty list when the folder does not exist, where the iterator would throw. The
    // order of entries is unspecified, so tests take an entry by index just when they expect a
    // single file.
    std::vector<fs::path> Files() const {
        std::vector<fs::path> files;
        if (fs::exists(dir))
            for (const auto& entry : fs::directory_iterator(dir)) files.push_back(entry.path());
        return files;
    }

    fs::path dir;
    int renders = 0;
};

TEST_F(SoundCacheTest, ASecondStartReadsTheRenderInsteadOfRenderingAgain) {
    // A copy that outlives the clip and its buffer: both are released at the end of the block, so
    // the second clip cannot borrow the first one's memory.
    std::vector<std::int16_t> first;
    {
        AudioClipPtr clip = Ramp("ramp");
        auto buffer = clip->AcquireComplete();
        first.assign(buffer->Samples(), buffer->Samples() + buffer->Frames() * 2);
    }
    EXPECT_EQ(renders, 1);
    ASSERT_EQ(Files().size(), 1u);
    EXPECT_EQ(Files()[0].string(), Ramp("ramp")->CachePath());
    // A new run's clip of the same recipe: read back, not rendered.
    AudioClipPtr again = Ramp("ramp");
    auto buffer = again->AcquireComplete();
    EXPECT_EQ(renders, 1);
    ASSERT_TRUE(buffer->IsComplete());
    EXPECT_TRUE(std::equal(first.begin(), first.end(), buffer->Samples()));
}

TEST_F(SoundCacheTest, WhatAnEarlierRunLeftHalfWrittenIsRemovedAndNothingElse) {
    const std::string kept = Ramp("ramp")->CachePath();
    // Besides making the finished file, this puts the folder in place; the streams below would not
    // create it.
    Ramp("ramp")->AcquireComplete();
    // A run that ended (or was killed) while it was synthesising left its files behind.
    const std::string cut = sound_cache::TemporaryPath(Ramp("song")->CachePath());
    // The first name is written out in the pattern of a temporary file but with its own digits, so
    // cleaning up must go by the pattern; the second shares no more than the extension.
    const std::string other = (dir / "song-0123456789abcdef.pcm.4242.tmp").string();
    const std::string notes = (dir / "notes.tmp").string();
    for (const std::string& path : {cut, other, notes}) std::ofstream(path) << "half";

    sound_cache::RemoveUnfinished(dir.string());
    EXPECT_FALSE(fs::exists(cut));
    EXPECT_FALSE(fs::exists(other));
    EXPECT_TRUE(fs::exists(kept)) << "a finished clip stays";
    EXPECT_TRUE(fs::exists(notes)) << "only the cache's own files are touched";
    sound_cache::RemoveUnfinished((dir / "missing").string());  // no folder: nothing to do
}

TEST_F(SoundCacheTest, ANewRecipeRendersAnewAndTheOldFileGoes) {
    Ramp("ramp")->AcquireComplete();
    const fs::path old = Files().at(0);
    AudioClip::SetCache(dir.string(), "recipe 2");
    Ramp("ramp")->AcquireComplete();
    EXPECT_EQ(renders, 2);
    ASSERT_EQ(Files().size(), 1u) << "the old recipe's file is removed";
    EXPECT_NE(Files()[0], old);
    // Another clip's file is not touched.
    Ramp("other")->AcquireComplete();
    EXPECT_EQ(Files().size(), 2u);
}

TEST_F(SoundCacheTest, ADamagedOrForeignFileIsNeverTakenForTheClip) {
    Ramp("ramp")->AcquireComplete();
    const std::string path = Files().at(0).string();
    std::string bytes;
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    std::string flipped = bytes;
    // Flipping one bit leaves the size as it was, so the damage can be found only by checking the
    // content.
    flipped[flipped.size() / 2] = char(flipped[flipped.size() / 2] ^ 0x40);
    struct Case {
        const char* what;
        std::string content;
    };
    const Case cases[] = {
        {"a sample changed", flipped},
        {"cut short", bytes.substr(0, bytes.size() - 2)},
        {"longer", bytes + "xx"},
        {"only the header", bytes.substr(0, 48)},
        {"not a cache file", "RIFF and the rest of a wave file"},
    };
    for (const Case& c : cases) {
        // The temporary stream closes at the end of this statement, so the damaged content is on
        // disk before the clip looks for it.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.content;
        const int before = renders;
        auto buffer = Ramp("ramp")->AcquireComplete();
        EXPECT_EQ(renders, before + 1) << c.what << ": rendered anew";
        // Index 4001 leaves 1 after the division by 2000, so the ramp is 1 / 2000 - 0.5 = -0.4995
        // there.
        EXPECT_NEAR(buffer->Sample(4001), float(4001 % 2000) / 2000.0f - 0.5f, kStep) << c.what;
    }
    // The same file, but a clip of another length or channel count under that name.
    ClipBuffer other(1, 2 * kRate);
    // The key describes two channels but the buffer has one, so a file that fits the key must
    // still be refused for a buffer of another shape.
    EXPECT_FALSE(sound_cache::Load(path, sound_cache::Key("recipe 1", "ramp", 2, 2 * kRate, kRate),
                                   kRate, other));
}

TEST_F(SoundCacheTest, WithoutAFolderOfItsOwnNothingIsKept) {
    AudioClip::SetCache("", "");
    Ramp("ramp")->AcquireComplete();
    Ramp("ramp")->AcquireComplete();
    // The first clip is gone when the second is made, so there is nothing to reuse and both
    // render.
    EXPECT_EQ(renders, 2);
    EXPECT_TRUE(Files().empty());
    EXPECT_TRUE(Ramp("ramp")->CachePath().empty());
}

}  // namespace
}  // namespace zorvik
