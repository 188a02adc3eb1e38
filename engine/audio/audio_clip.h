#pragma once
// A sound: 16-bit PCM, mono or stereo, at 48 kHz unless said otherwise.
//
// A clip holds its samples from the start, or is generated: a function of its own renders it
// when it is first played, or it is streamed: music and other long sounds are never held whole,
// each play reads a ring a second or so ahead of the voice (see clip_stream.h), filled from the
// sound cache or synthesised as it goes.
//
// Generated clips: Short generated clips render at once on the caller's thread; long ones
// (music) render on a worker thread and fill in while they play, so nothing long ever blocks a
// frame. Generated samples nobody is playing may be dropped again to keep memory in check and are
// rendered anew, to the same bits, the next time the clip is asked for. With a cache (SetCache) a
// render is done once: it is written to disk and later ones read it back.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/clip_buffer.h"
#include "engine/audio/clip_stream.h"

namespace zorvik {

class AudioClip {
    struct Key {};

public:
    static constexpr int kSampleRate = 48000;
    // Generated clips up to this long render on the caller's thread when first asked for.
    static constexpr double kInlineRenderSeconds = 2.0;

    // Fills `buffer` from frame 0 upwards, publishing frames as they become final; it should return
    // soon after `cancel` turns true, leaving the rest unpublished.
    using Renderer = std::function<void(ClipBuffer& buffer, const std::atomic<bool>& cancel)>;

    static std::shared_ptr<AudioClip> FromSamples(std::string name, int channels,
                                                  std::vector<float> samples,
                                                  int sampleRate = kSampleRate);
    static std::shared_ptr<AudioClip> Generated(std::string name, int channels, std::int64_t frames,
                                                Renderer renderer, int sampleRate = kSampleRate);
    // A long clip played as a stream; `make` synthesises it from its first frame.
    static std::shared_ptr<AudioClip> Streamed(std::string name, int channels, std::int64_t frames,
                                               GeneratorFactory make, int sampleRate = kSampleRate);

    AudioClip(Key, std::string name, int channels, std::int64_t frames, int sampleRate);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& Name() const { return _name; }
    int Channels() const { return _channels; }
    int SampleRate() const { return _sampleRate; }
    std::int64_t Frames() const { return _frames; }
    // Seconds.
    double Length() const { return double(_frames) / double(_sampleRate); }
    bool IsGenerated() const { return bool(_renderer); }
    bool IsStreamed() const { return bool(_make); }

    // The samples to play, starting the render if they are not resident. A long generated clip may
    // come back still filling. A streamed clip comes back whole and is not kept (tools and tests).
    std::shared_ptr<const ClipBuffer> Acquire();
    // The samples, waiting for the render to finish (tools and tests).
    std::shared_ptr<const ClipBuffer> AcquireComplete();
    // A stream of a streamed clip from `startSeconds` (null for the other kinds).
    std::shared_ptr<ClipStream> OpenStream(double startSeconds = 0);
    // Starts rendering in the background, whatever the length, so that the first play finds the
    // samples ready without rendering inside a frame; for a streamed clip, starts checking or
    // writing its cache file.
    void Prepare();
    bool IsResident() const;
    // Drops generated samples unless a source still plays them; clips made from samples keep
    // theirs.
    void Release();

    // Memory generated clips may keep while nobody plays them; beyond it the least recently used
    // long ones are released (short ones always stay).
    static constexpr std::size_t kDefaultResidentBudget = std::size_t(24) << 20;
    static void SetResidentBudget(std::size_t bytes);
    // What generated clips and the rings of open streams hold.
    static std::size_t ResidentGeneratedBytes();

    // Generated clips rendered from now on are kept in `directory` under a key made of `recipe`
    // and the clip (see sound_cache.h), and a later render loads them from there instead. An
    // empty directory keeps nothing.
    static void SetCache(std::string directory, std::string recipe);
    // The cache file this clip uses, or empty without a cache.
    std::string CachePath() const;

private:
    struct Render;
    struct Registry;
    static Registry& Clips();
    static void Trim();
    std::shared_ptr<ClipBuffer> StartRender(bool inBackground);
    // The source streams of this clip share, made anew when the cache settings changed.
    std::shared_ptr<const ClipStream::Source> StreamSource();
    std::shared_ptr<ClipBuffer> RenderWhole() const;
    // Releases only when nobody else holds the buffer; returns the bytes freed.
    std::size_t ReleaseIfUnused();

    std::string _name;
    int _channels;
    std::int64_t _frames;
    int _sampleRate;
    std::shared_ptr<const Renderer> _renderer;
    GeneratorFactory _make;

    mutable std::mutex _mutex;
    std::shared_ptr<ClipBuffer> _buffer;
    std::shared_ptr<Render> _render;  // the render in flight or done for `_buffer`
    std::uint64_t _lastUse = 0;
    std::shared_ptr<const ClipStream::Source> _streamSource;
    std::string _streamCachePath;  // the cache file `_streamSource` was made for
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace zorvik
