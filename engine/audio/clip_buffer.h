#pragma once
// The samples of one clip as the mixer reads them: 16-bit PCM, interleaved when stereo. Half the
// memory of floats, and what the sound device plays in the end.
//
// A buffer may still be filling while it plays. Frames below ReadyFrames() are final and are never
// written again; the renderer writes only at and above it and then publishes with a release store,
// so the mixer (on the audio thread) reads what it may without taking a lock.

#include <atomic>
#include <cstdint>
#include <vector>

namespace zorvik {

class ClipBuffer {
public:
    // The float sample of full scale, 1.0, as a stored value; floats beyond it are clipped.
    static constexpr float kFullScale = 32767.0f;
    static std::int16_t ToStored(float sample);
    static float FromStored(std::int16_t stored) { return float(stored) / kFullScale; }

    // Room for `frames` frames of silence, none of them ready yet.
    ClipBuffer(int channels, std::int64_t frames);
    // Samples that are final from the start.
    ClipBuffer(int channels, const std::vector<float>& samples);
    ClipBuffer(int channels, std::vector<std::int16_t> samples);
    ClipBuffer(const ClipBuffer&) = delete;
    ClipBuffer& operator=(const ClipBuffer&) = delete;

    int Channels() const { return _channels; }
    std::int64_t Frames() const { return _frames; }
    std::int64_t ReadyFrames() const { return _ready.load(std::memory_order_acquire); }
    bool IsComplete() const { return ReadyFrames() >= _frames; }
    const std::int16_t* Samples() const { return _samples.data(); }
    // Sample `index` (interleaved) as a float.
    float Sample(std::size_t index) const { return FromStored(_samples[index]); }
    // Every sample as floats (tools and tests).
    std::vector<float> ToFloats() const;
    std::size_t Bytes() const { return _samples.size() * sizeof(std::int16_t); }

    // For the renderer only: stores `frames` interleaved float frames from frame `at` on, and the
    // promise that [0, frames) is final.
    void Write(std::int64_t at, const float* interleaved, std::int64_t frames);
    std::int16_t* MutableSamples() { return _samples.data(); }
    void Publish(std::int64_t frames);

private:
    int _channels;
    std::int64_t _frames;
    std::vector<std::int16_t> _samples;
    std::atomic<std::int64_t> _ready{0};
};

}  // namespace zorvik
