/*
 * Keeps a ring buffer of 16-bit frames filled ahead of its reader, looping over the clip without
 * end. Pump writes into the free part and raises _written; the reader hands frames back through
 * Release, which raises _released. Both count frames since the stream opened and only grow, while
 * _clipAt is the place in the clip and wraps. Frames come from the sound cache's file until that
 * is absent or failed, and from then on from the stream's own generator.
 */
#include "engine/audio/clip_stream.h"

#include <algorithm>

#include "engine/audio/clip_buffer.h"
#include "engine/audio/sound_cache.h"

namespace zorvik {

namespace {
// Frames made or read between two looks at the clock.
constexpr int kChunk = 4096;
// Sum of Bytes() over all live streams: added in the constructor, taken off in the destructor.
std::atomic<std::size_t> g_openBytes{0};
}  // namespace

std::size_t ClipStream::OpenBytes() {
    return g_openBytes.load();
}

std::shared_ptr<ClipStream> ClipStream::Open(std::shared_ptr<const Source> source,
                                             std::int64_t startFrame) {
    auto stream = std::make_shared<ClipStream>(std::move(source), startFrame);
    // Attaching needs a finished shared_ptr, which the constructor could not hand out itself.
    RenderWorker::Shared().Attach(stream);
    return stream;
}

ClipStream::ClipStream(std::shared_ptr<const Source> source, std::int64_t startFrame)
    : _source(std::move(source)),
      _origin(std::clamp<std::int64_t>(startFrame, 0, std::max<std::int64_t>(Frames() - 1, 0))),
      _ring(std::size_t(kRingFrames) * std::size_t(_source->channels)),
      _clipAt(_origin) {
    g_openBytes += Bytes();
}

ClipStream::~ClipStream() {
    g_openBytes -= Bytes();
    if (_file) std::fclose(_file);
}

std::shared_ptr<ClipStream> ClipStream::Reopen(std::int64_t startFrame) const {
    return Open(_source, startFrame);
}

void ClipStream::Release(std::int64_t s) {
    // Going backwards is ignored, and the cap at Written() stops a reader from freeing frames that
    // were not made yet.
    if (s > _released.load(std::memory_order_relaxed))
        _released.store(std::min(s, Written()), std::memory_order_release);
}

// Idle means there is nothing to do for now: the ring is full, the clip is empty or the cache is
// behind. Busy means the time ran out first.
RenderWorker::Task::Progress ClipStream::Pump(RenderWorker::Clock::time_point until) {
    const int channels = _source->channels;
    const std::int64_t frames = _source->frames;
    if (frames <= 0) return Progress::Idle;
    for (;;) {
        const std::int64_t written = _written.load(std::memory_order_relaxed);
        // With 1000 released and 5000 written, 4000 frames are still held and the rest of the ring
        // is free.
        const std::int64_t space = Released() + kRingFrames - written;
        if (space <= 0) return Progress::Idle;
        if (_clipAt >= frames) _clipAt = 0;  // on from the end into the start
        const std::int64_t slot = written % kRingFrames;
        // One run must stay contiguous in both ring and clip, so it stops at whichever end comes
        // first.
        const int count =
            int(std::min({space, kRingFrames - slot, std::int64_t(kChunk), frames - _clipAt}));
        std::int16_t* out = &_ring[std::size_t(slot) * std::size_t(channels)];
        // Remembered because FromCache may switch the mode and return 0; the loop then goes round
        // again to synthesise instead of going idle.
        const bool synthesising = _synthesising;
        const int made = synthesising ? Synthesise(out, count, until) : FromCache(out, count);
        if (made > 0) {
            _clipAt += made;
            // Stored after the samples are in place, so a reader that acquires the new count finds
            // them complete.
            _written.store(written + made, std::memory_order_release);
        } else if (!synthesising && !_synthesising) {
            return Progress::Idle;  // the cache has not got that far yet
        }
        if (RenderWorker::Clock::now() >= until) return Progress::Busy;
    }
}

int ClipStream::FromCache(std::int16_t* out, int frames) {
    const SoundCacheFill* fill = _source->fill.get();
    if (!fill || fill->CurrentState() == SoundCacheFill::State::Failed) {
        // No file to follow: from here on the stream makes its own frames.
        if (_file) std::fclose(_file);
        _file = nullptr;
        _synthesising = true;
        return 0;
    }
    const std::int64_t ready = fill->ReadyFrames();
    // The file may still be growing; only frames below the ready count are read.
    if (ready <= _clipAt) return 0;
    if (!_file) {
        const std::string path = fill->File();
        if (path.empty() || !(_file = std::fopen(path.c_str(), "rb"))) return 0;
        _fileAt = -1;
    }
    const int channels = _source->channels;
    // Seeks only when out of place: after opening, after wrapping to the start or after a short
    // read.
    if (_fileAt != _clipAt) {
        // Two bytes per sample: stereo frame 1000 lies 4000 bytes past the header.
        const long offset = long(sizeof(sound_cache::Header)) + long(_clipAt) * channels * 2;
        if (std::fseek(_file, offset, SEEK_SET) != 0) return 0;
        _fileAt = _clipAt;
    }
    const std::size_t wanted = std::size_t(std::min<std::int64_t>(frames, ready - _clipAt));
    const std::size_t got =
        std::fread(out, sizeof(std::int16_t) * std::size_t(channels), wanted, _file);
    // A short read clears the end-of-file mark and forgets the position, so the next call seeks
    // and tries again. The frames that did arrive are still used.
    if (got < wanted) {
        std::clearerr(_file);
        _fileAt = -1;
    } else {
        _fileAt += std::int64_t(got);
    }
    return int(got);
}

int ClipStream::Synthesise(std::int16_t* out, int frames, RenderWorker::Clock::time_point until) {
    const int channels = _source->channels;
    if (!_generator) {
        _generator = _source->make ? _source->make() : nullptr;
        _generatorAt = 0;
        _floats.resize(std::size_t(kChunk) * std::size_t(channels));
    }
    if (!_generator) {
        // Nothing can make this clip: it plays as silence rather than holding its voice forever.
        std::fill_n(out, std::size_t(frames) * std::size_t(channels), std::int16_t(0));
        return frames;
    }
    // The generator only runs forward, so once the clip wraps it has to start over.
    if (_generatorAt > _clipAt) {
        _generator->Rewind();
        _generatorAt = 0;
    }
    // A stream opened part way in (or that had followed a cache that failed) makes the frames
    // before its place and throws them away.
    while (_generatorAt < _clipAt) {
        // Reaching frame 10000 from 0 takes steps of 4096, 4096 and 1808. If time runs out,
        // _generatorAt keeps the progress for the next call.
        const int count = int(std::min<std::int64_t>(kChunk, _clipAt - _generatorAt));
        _generatorAt += _generator->Generate(_floats.data(), count);
        if (RenderWorker::Clock::now() >= until) return 0;
    }
    // Pump asks for at most kChunk frames, which is what _floats has room for.
    const int made = _generator->Generate(_floats.data(), frames);
    std::transform(_floats.begin(), _floats.begin() + std::ptrdiff_t(made) * channels, out,
                   ClipBuffer::ToStored);
    _generatorAt += made;
    return made;
}

}  // namespace zorvik
