#pragma once
// The making of one long clip's cache file, a slice at a time on the render worker: first the
// file already there is checked (whole and of this clip), and when it is not, the clip is
// synthesised into a new one frame by frame, never held whole. Streams play from the file while it
// fills: ReadyFrames() frames of File() are final at any time.

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/render_worker.h"
#include "engine/audio/sample_generator.h"

namespace zorvik {

using GeneratorFactory = std::function<std::unique_ptr<SampleGenerator>()>;

class SoundCacheFill final : public RenderWorker::Task {
public:
    enum class State { Checking, Writing, Done, Failed };

    SoundCacheFill(std::string path, std::uint64_t key, int channels, std::int64_t frames,
                   int sampleRate, GeneratorFactory make);
    ~SoundCacheFill() override;
    SoundCacheFill(const SoundCacheFill&) = delete;
    SoundCacheFill& operator=(const SoundCacheFill&) = delete;

    Progress Pump(RenderWorker::Clock::time_point until) override;

    State CurrentState() const { return _state.load(std::memory_order_acquire); }
    // Frames at the start of File() that are final; all of them once Done.
    std::int64_t ReadyFrames() const { return _ready.load(std::memory_order_acquire); }
    // The file to read them from: the one being written, then the cache file itself.
    std::string File() const;
    const std::string& Path() const { return _path; }
    // Whether the clip was synthesised (not found whole in the cache).
    bool Synthesised() const { return _synthesised; }

private:
    void Check(RenderWorker::Clock::time_point until);
    void Write(RenderWorker::Clock::time_point until);
    void Finish();
    void Fail();
    void SetFile(std::string file);

    const std::string _path;
    const std::uint64_t _key;
    const int _channels;
    const std::int64_t _frames;
    const int _sampleRate;
    GeneratorFactory _make;

    std::atomic<State> _state{State::Checking};
    std::atomic<std::int64_t> _ready{0};
    mutable std::mutex _fileMutex;
    std::string _file;

    // Worker side.
    std::FILE* _handle = nullptr;
    std::int64_t _at = 0;         // frames checked or written
    std::uint64_t _digest = 0;    // of what was read or written so far
    std::uint64_t _expected = 0;  // what the file there says it should be
    std::unique_ptr<SampleGenerator> _generator;
    std::vector<float> _floats;
    std::vector<std::int16_t> _samples;
    bool _synthesised = false;
};

}  // namespace zorvik
