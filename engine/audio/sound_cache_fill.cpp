/*
 * Brings one clip's cache file into being in short slices, as a task of the render worker. Pump
 * starts in Checking, where an existing file is read and digested; a good one leads to Done,
 * anything else to Writing, which synthesises the clip into a temporary file and ends in Done or
 * Failed. Streams can follow along: `_file` names the file to read and `_ready` says how many
 * frames of it are there. `_handle`, `_at` and `_digest` carry the work from one slice to the
 * next, and a null `_handle` means that the current state has yet to be set up.
 */
#include "engine/audio/sound_cache_fill.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/audio/clip_buffer.h"
#include "engine/audio/sound_cache.h"

namespace zorvik {

namespace {
// Frames read, digested or synthesised between two looks at the clock.
constexpr int kChunk = 4096;
}  // namespace

// Channels are held to 1 or 2 before the buffers are sized from them: a stereo chunk is 4096 × 2 =
// 8192 values. A negative length becomes an empty clip.
SoundCacheFill::SoundCacheFill(std::string path, std::uint64_t key, int channels,
                               std::int64_t frames, int sampleRate, GeneratorFactory make)
    : _path(std::move(path)),
      _key(key),
      _channels(std::clamp(channels, 1, 2)),
      _frames(std::max<std::int64_t>(frames, 0)),
      _sampleRate(sampleRate),
      _make(std::move(make)),
      _floats(std::size_t(kChunk) * std::size_t(_channels)),
      _samples(_floats.size()) {}

SoundCacheFill::~SoundCacheFill() {
    // In Checking the handle is on the finished file, which must stay; only Writing has a
    // temporary one to remove.
    if (!_handle) return;
    std::fclose(_handle);
    // Cut off before its end: the unfinished file is of no use to anyone.
    if (CurrentState() == State::Writing) {
        std::error_code ec;
        std::filesystem::remove(sound_cache::TemporaryPath(_path), ec);
    }
}

std::string SoundCacheFill::File() const {
    // Handed out as a copy, so the worker can change the name while a caller still uses the old
    // one.
    std::lock_guard lock(_fileMutex);
    return _file;
}

void SoundCacheFill::SetFile(std::string file) {
    std::lock_guard lock(_fileMutex);
    _file = std::move(file);
}

RenderWorker::Task::Progress SoundCacheFill::Pump(RenderWorker::Clock::time_point until) {
    switch (CurrentState()) {
        case State::Checking:
            Check(until);
            break;
        case State::Writing:
            Write(until);
            break;
        case State::Done:
        case State::Failed:
            return Progress::Finished;
    }
    // Read again because the step may have changed it. A check that has just turned to Writing
    // reports Busy, so the writing starts at the next Pump without a wait.
    const State state = CurrentState();
    return state == State::Done || state == State::Failed ? Progress::Finished : Progress::Busy;
}

// Reads the file there is, digesting it a chunk at a time; anything amiss starts the writing.
void SoundCacheFill::Check(RenderWorker::Clock::time_point until) {
    const auto startWriting = [this] {
        if (_handle) std::fclose(_handle);
        // Write takes a null handle as its sign to open the temporary file, so the one used for
        // reading must not be left here.
        _handle = nullptr;
        _at = 0;
        _state.store(State::Writing, std::memory_order_release);
    };
    if (!_handle) {
        _handle = std::fopen(_path.c_str(), "rb");
        sound_cache::Header header{};
        if (!_handle || std::fread(&header, sizeof header, 1, _handle) != 1 ||
            !sound_cache::Describes(header, _key, _channels, _sampleRate, _frames))
            return startWriting();
        _expected = header.digest;
        _digest = sound_cache::kDigestStart;
        _at = 0;
    }
    // The clock is looked at before each chunk, and the file's own position carries over to the
    // next slice. 10000 frames are read as 4096, 4096 and 1808.
    while (_at < _frames && RenderWorker::Clock::now() < until) {
        const int count = int(std::min<std::int64_t>(kChunk, _frames - _at));
        const std::size_t values = std::size_t(count) * std::size_t(_channels);
        if (std::fread(_samples.data(), sizeof(std::int16_t), values, _handle) != values)
            return startWriting();
        _digest = sound_cache::Digest(_samples.data(), values * sizeof(std::int16_t), _digest);
        _at += count;
    }
    if (_at < _frames) return;
    // Exactly that much: a longer file is some other thing with our name.
    if (std::fgetc(_handle) != EOF || _digest != _expected) return startWriting();
    std::fclose(_handle);
    _handle = nullptr;
    // The name and the frame count are set before the state, so whoever sees Done through an
    // acquiring load finds both in place.
    SetFile(_path);
    _ready.store(_frames, std::memory_order_release);
    _state.store(State::Done, std::memory_order_release);
}

// Synthesises the next frames into the new file and hands them to the streams that follow it.
void SoundCacheFill::Write(RenderWorker::Clock::time_point until) {
    const std::string temporary = sound_cache::TemporaryPath(_path);
    if (!_handle) {
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(_path).parent_path(), ec);
        _handle = std::fopen(temporary.c_str(), "wb");
        // The digest is not known yet: the header is written again at the end.
        const sound_cache::Header header =
            sound_cache::MakeHeader(_key, _channels, _sampleRate, _frames, 0);
        if (!_handle || std::fwrite(&header, sizeof header, 1, _handle) != 1) return Fail();
        _generator = _make ? _make() : nullptr;
        if (!_generator) return Fail();
        _digest = sound_cache::kDigestStart;
        _at = 0;
        _synthesised = true;
        SetFile(temporary);
    }
    while (_at < _frames && RenderWorker::Clock::now() < until) {
        const int count = _generator->Generate(_floats.data(),
                                               int(std::min<std::int64_t>(kChunk, _frames - _at)));
        // The generator spent this call preparing. Asking again is bounded by the clock in the
        // loop's condition, and `_at` has not moved.
        if (count <= 0) continue;
        const std::size_t values = std::size_t(count) * std::size_t(_channels);
        std::transform(_floats.begin(), _floats.begin() + std::ptrdiff_t(values), _samples.begin(),
                       ClipBuffer::ToStored);
        if (std::fwrite(_samples.data(), sizeof(std::int16_t), values, _handle) != values)
            return Fail();
        _digest = sound_cache::Digest(_samples.data(), values * sizeof(std::int16_t), _digest);
        _at += count;
    }
    // What is flushed can be read through another handle.
    if (std::fflush(_handle) != 0) return Fail();
    // Raised only after the flush, so a follower that sees n frames ready can read all n from the
    // file.
    _ready.store(_at, std::memory_order_release);
    if (_at >= _frames) Finish();
}

void SoundCacheFill::Finish() {
    const sound_cache::Header header =
        sound_cache::MakeHeader(_key, _channels, _sampleRate, _frames, _digest);
    // The real header has the size of the first one and replaces it in place, leaving the samples
    // behind it untouched.
    const bool written = std::fseek(_handle, 0, SEEK_SET) == 0 &&
                         std::fwrite(&header, sizeof header, 1, _handle) == 1;
    // A statement of its own, so that the file is closed even when the header could not be
    // written; a failed close counts as a failed write.
    const bool closed = std::fclose(_handle) == 0;
    _handle = nullptr;
    _generator.reset();
    std::error_code ec;
    const std::string temporary = sound_cache::TemporaryPath(_path);
    if (written && closed) std::filesystem::rename(temporary, _path, ec);
    if (!written || !closed || ec) {
        // The samples are all there and final; only a later start will make them again.
        std::filesystem::remove(temporary, ec);
        _state.store(State::Failed, std::memory_order_release);
        return;
    }
    // Reached only once the new file has its final name, so a failed rename leaves the older files
    // alone.
    sound_cache::RemoveOtherKeys(_path);
    SetFile(_path);
    _state.store(State::Done, std::memory_order_release);
}

// Gives up on the whole clip. Unlike a failure in Finish, which leaves `_ready` at the full
// length, this takes it back to 0, because the frames written so far will not be followed by the
// rest.
void SoundCacheFill::Fail() {
    if (_handle) std::fclose(_handle);
    _handle = nullptr;
    _generator.reset();
    std::error_code ec;
    std::filesystem::remove(sound_cache::TemporaryPath(_path), ec);
    _ready.store(0, std::memory_order_release);
    _state.store(State::Failed, std::memory_order_release);
}

}  // namespace zorvik
