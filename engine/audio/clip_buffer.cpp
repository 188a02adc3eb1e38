#include "engine/audio/clip_buffer.h"

#include <algorithm>

namespace zorvik {

ClipBuffer::ClipBuffer(int channels, std::int64_t frames)
    : _channels(std::clamp(channels, 1, 2)),
      _frames(std::max<std::int64_t>(frames, 0)),
      _samples(std::size_t(_frames) * std::size_t(_channels), 0.0f) {}

ClipBuffer::ClipBuffer(int channels, std::vector<float> samples)
    : _channels(std::clamp(channels, 1, 2)), _samples(std::move(samples)) {
    _samples.resize(_samples.size() - _samples.size() % std::size_t(_channels));
    _frames = std::int64_t(_samples.size() / std::size_t(_channels));
    _ready.store(_frames, std::memory_order_release);
}

void ClipBuffer::Publish(std::int64_t frames) {
    frames = std::clamp<std::int64_t>(frames, 0, _frames);
    // Only ever forwards: a late, smaller publish must not hide frames already handed out.
    std::int64_t current = _ready.load(std::memory_order_relaxed);
    while (frames > current &&
           !_ready.compare_exchange_weak(current, frames, std::memory_order_release)) {
    }
}

}  // namespace zorvik
