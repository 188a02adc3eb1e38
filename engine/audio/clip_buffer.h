#pragma once
// The samples of one clip as the mixer reads them: float PCM, interleaved when stereo.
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
    // Room for `frames` frames of silence, none of them ready yet.
    ClipBuffer(int channels, std::int64_t frames);
    // Samples that are final from the start.
    ClipBuffer(int channels, std::vector<float> samples);
    ClipBuffer(const ClipBuffer&) = delete;
    ClipBuffer& operator=(const ClipBuffer&) = delete;

    int Channels() const { return _channels; }
    std::int64_t Frames() const { return _frames; }
    std::int64_t ReadyFrames() const { return _ready.load(std::memory_order_acquire); }
    bool IsComplete() const { return ReadyFrames() >= _frames; }
    const float* Samples() const { return _samples.data(); }
    std::size_t Bytes() const { return _samples.size() * sizeof(float); }

    // For the renderer only: the storage it fills, and the promise that [0, frames) is final.
    float* MutableSamples() { return _samples.data(); }
    void Publish(std::int64_t frames);

private:
    int _channels;
    std::int64_t _frames;
    std::vector<float> _samples;
    std::atomic<std::int64_t> _ready{0};
};

}  // namespace zorvik
