/*
 * Converts between float samples and stored 16-bit ones and tracks how many frames are final. A
 * renderer calls Write first and Publish after it; the release store in Publish is what makes the
 * written samples visible to a reader that acquires the ready count.
 */
#include "engine/audio/clip_buffer.h"

#include <algorithm>
#include <cmath>

namespace zorvik {

// Rounds to the nearest step: 0.25 becomes 8192, and 2.0 is clipped to 32767. The lowest result is
// -32767, so both signs scale alike.
std::int16_t ClipBuffer::ToStored(float sample) {
    if (!(sample == sample)) return 0;  // NaN is silence
    const float scaled = std::clamp(sample, -1.0f, 1.0f) * kFullScale;
    return std::int16_t(std::lrint(scaled));
}

ClipBuffer::ClipBuffer(int channels, std::int64_t frames)
    : _channels(std::clamp(channels, 1, 2)),
      _frames(std::max<std::int64_t>(frames, 0)),
      _samples(std::size_t(_frames) * std::size_t(_channels), 0) {}

ClipBuffer::ClipBuffer(int channels, const std::vector<float>& samples)
    : _channels(std::clamp(channels, 1, 2)) {
    // An incomplete last frame is dropped: five samples in stereo make two frames.
    _frames = std::int64_t(samples.size() / std::size_t(_channels));
    _samples.resize(std::size_t(_frames) * std::size_t(_channels));
    std::transform(samples.begin(), samples.begin() + std::ptrdiff_t(_samples.size()),
                   _samples.begin(), ToStored);
    _ready.store(_frames, std::memory_order_release);
}

ClipBuffer::ClipBuffer(int channels, std::vector<std::int16_t> samples)
    : _channels(std::clamp(channels, 1, 2)), _samples(std::move(samples)) {
    _samples.resize(_samples.size() - _samples.size() % std::size_t(_channels));
    _frames = std::int64_t(_samples.size() / std::size_t(_channels));
    _ready.store(_frames, std::memory_order_release);
}

std::vector<float> ClipBuffer::ToFloats() const {
    std::vector<float> out(_samples.size());
    std::transform(_samples.begin(), _samples.end(), out.begin(), FromStored);
    return out;
}

void ClipBuffer::Write(std::int64_t at, const float* interleaved, std::int64_t frames) {
    at = std::clamp<std::int64_t>(at, 0, _frames);
    // Cut to the room left: 20 frames at 90 in a buffer of 100 store 10. Nothing becomes ready
    // until Publish.
    frames = std::clamp<std::int64_t>(frames, 0, _frames - at);
    const std::size_t first = std::size_t(at) * std::size_t(_channels);
    const std::size_t count = std::size_t(frames) * std::size_t(_channels);
    std::transform(interleaved, interleaved + count, _samples.begin() + std::ptrdiff_t(first),
                   ToStored);
}

void ClipBuffer::Publish(std::int64_t frames) {
    frames = std::clamp<std::int64_t>(frames, 0, _frames);
    // Only ever forwards: a late, smaller publish must not hide frames already handed out.
    std::int64_t current = _ready.load(std::memory_order_relaxed);
    // A failed exchange reloads current, so the loop ends once this count is stored or another
    // thread has published at least as much.
    while (frames > current &&
           !_ready.compare_exchange_weak(current, frames, std::memory_order_release)) {
    }
}

}  // namespace zorvik
