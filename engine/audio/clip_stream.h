#pragma once
// A long clip played without holding it: a ring of a couple of seconds of 16-bit frames that the
// render worker keeps filled ahead of the voice reading it. The frames come from the clip's cache
// file while one is being (or has been) made, or are synthesised here when there is no cache.
//
// The stream's frames are numbered from 0 where it was opened; its frame s is the clip's frame
// (Origin() + s) modulo the clip's length: the ring runs on from the clip's end into its start, so
// a looping voice never waits at the seam. One thread (the worker) writes, one (the mixer) reads:
// frames in [Released(), Written()) are final, and the writer never touches them.

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/audio/render_worker.h"
#include "engine/audio/sound_cache_fill.h"

namespace zorvik {

class ClipStream final : public RenderWorker::Task {
public:
    // What every stream of one clip shares.
    struct Source {
        int channels = 2;
        std::int64_t frames = 0;
        int sampleRate = 48000;
        GeneratorFactory make;                 // synthesises the clip from its first frame
        std::shared_ptr<SoundCacheFill> fill;  // null: no cache
    };

    // 1.4 seconds at 48 kHz: the worker looks in many times over before a voice could run dry.
    static constexpr int kRingFrames = 1 << 16;

    // A stream from `startFrame` of the clip, attached to the shared render worker.
    static std::shared_ptr<ClipStream> Open(std::shared_ptr<const Source> source,
                                            std::int64_t startFrame);
    ClipStream(std::shared_ptr<const Source> source, std::int64_t startFrame);
    ~ClipStream() override;
    ClipStream(const ClipStream&) = delete;
    ClipStream& operator=(const ClipStream&) = delete;

    int Channels() const { return _source->channels; }
    std::int64_t Frames() const { return _source->frames; }
    std::int64_t Origin() const { return _origin; }
    std::size_t Bytes() const { return _ring.size() * sizeof(std::int16_t); }
    // What the rings of every open stream hold.
    static std::size_t OpenBytes();
    // Another stream of the same clip, from `startFrame`.
    std::shared_ptr<ClipStream> Reopen(std::int64_t startFrame) const;

    // Reader: the samples of stream frame `s`, or null while it is not there yet.
    const std::int16_t* At(std::int64_t s) const {
        if (s < _released.load(std::memory_order_relaxed) ||
            s >= _written.load(std::memory_order_acquire))
            return nullptr;
        return &_ring[std::size_t(s % kRingFrames) * std::size_t(_source->channels)];
    }
    // Reader: frames below `s` are no longer needed.
    void Release(std::int64_t s);
    std::int64_t Released() const { return _released.load(std::memory_order_acquire); }
    std::int64_t Written() const { return _written.load(std::memory_order_acquire); }

    Progress Pump(RenderWorker::Clock::time_point until) override;

private:
    // Up to `frames` frames of the clip from `_clipAt` into `out`; 0 while they are not there yet.
    int FromCache(std::int16_t* out, int frames);
    int Synthesise(std::int16_t* out, int frames, RenderWorker::Clock::time_point until);

    std::shared_ptr<const Source> _source;
    std::int64_t _origin;
    std::vector<std::int16_t> _ring;
    std::atomic<std::int64_t> _written{0};
    std::atomic<std::int64_t> _released{0};

    // Worker side.
    std::int64_t _clipAt;  // the clip frame of stream frame `_written`
    bool _synthesising = false;
    std::FILE* _file = nullptr;
    std::int64_t _fileAt = -1;  // the clip frame `_file` stands at
    std::unique_ptr<SampleGenerator> _generator;
    std::int64_t _generatorAt = 0;  // the clip frame it makes next
    std::vector<float> _floats;
};

}  // namespace zorvik
