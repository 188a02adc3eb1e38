#pragma once
// Shared pieces of the sound tests: a mixer of their own, clips of known length, and a platform
// whose mute switch the test flips.

#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/platform/platform.h"
#include "engine/store/store.h"

namespace zorvik::audio_test {

// A clip of `seconds` of one constant value (mono), cheap to make at any length.
inline AudioClipPtr ClipOf(const char* name, double seconds, float value = 0.25f) {
    const auto frames = std::int64_t(seconds * AudioClip::kSampleRate);
    return AudioClip::Generated(
        name, 1, frames, [value](ClipBuffer& buffer, const std::atomic<bool>&) {
            std::fill(buffer.MutableSamples(), buffer.MutableSamples() + buffer.Frames(),
                      ClipBuffer::ToStored(value));
            buffer.Publish(buffer.Frames());
        });
}

class MutablePlatform : public HeadlessPlatform {
public:
    bool muted = false;
    bool IsDeviceMuted() const override { return muted; }
};

// A fresh store, a mixer the sources play into, and the test's platform, for one test.
class AudioFixture : public testing::Test {
protected:
    AudioFixture() {
        Store::OpenInMemory();
        AudioMixer::SetCurrent(&mixer);
        Platform::SetCurrent(&platform);
    }
    ~AudioFixture() override {
        Platform::SetCurrent(nullptr);
        AudioMixer::SetCurrent(nullptr);
        Store::Close();
    }

    // Pulls `frames` of the mix; returns the left channel.
    std::vector<float> Pull(int frames) {
        std::vector<float> stereo(std::size_t(frames) * 2);
        mixer.Mix(stereo.data(), frames);
        std::vector<float> left(static_cast<std::size_t>(frames));
        for (int i = 0; i < frames; ++i) left[std::size_t(i)] = stereo[std::size_t(2 * i)];
        return left;
    }

    AudioMixer mixer;
    MutablePlatform platform;
};

}  // namespace zorvik::audio_test
