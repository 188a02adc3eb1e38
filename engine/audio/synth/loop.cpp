#include "engine/audio/synth/loop.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/audio/synth/synth_math.h"

namespace zorvik::synth {

void RenderSeamlessLoop(ClipBuffer& buffer, double crossfadeSeconds,
                        const TextureGenerator& generate, float peak,
                        const std::atomic<bool>& cancel) {
    const std::int64_t length = buffer.Frames();
    if (length <= 0) return;
    const std::int64_t fade =
        std::clamp<std::int64_t>(std::llround(crossfadeSeconds * kRate), 1, length / 2);
    const std::int64_t total = length + fade;
    std::vector<float> left(static_cast<std::size_t>(total)), right(left.size());
    constexpr int kBlock = 4096;
    for (std::int64_t at = 0; at < total; at += kBlock) {
        if (cancel) return;
        const int count = int(std::min<std::int64_t>(kBlock, total - at));
        generate(left.data() + at, right.data() + at, count);
    }
    for (std::int64_t i = 0; i < fade; ++i) {
        const float angle = 0.5f * std::numbers::pi_v<float> * (float(i) + 0.5f) / float(fade);
        const float rising = std::sin(angle), falling = std::cos(angle);
        left[std::size_t(i)] =
            left[std::size_t(i)] * rising + left[std::size_t(length + i)] * falling;
        right[std::size_t(i)] =
            right[std::size_t(i)] * rising + right[std::size_t(length + i)] * falling;
    }
    float loudest = 0;
    for (std::int64_t i = 0; i < length; ++i)
        loudest =
            std::max({loudest, std::abs(left[std::size_t(i)]), std::abs(right[std::size_t(i)])});
    const float scale = peak > 0 && loudest > 0 ? peak / loudest : 1.0f;
    for (std::int64_t i = 0; i < length; ++i) {
        left[std::size_t(i)] *= scale;
        right[std::size_t(i)] *= scale;
    }
    const int channels = buffer.Channels();
    std::vector<float> out(std::size_t(length) * std::size_t(channels));
    for (std::int64_t i = 0; i < length; ++i) {
        if (channels == 2) {
            out[2 * std::size_t(i)] = left[std::size_t(i)];
            out[2 * std::size_t(i) + 1] = right[std::size_t(i)];
        } else {
            out[std::size_t(i)] = 0.5f * (left[std::size_t(i)] + right[std::size_t(i)]);
        }
    }
    buffer.Write(0, out.data(), length);
    buffer.Publish(length);
}

}  // namespace zorvik::synth
