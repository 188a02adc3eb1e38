#include "engine/audio/mixer_voice.h"

#include <cmath>

namespace zorvik::detail {

bool MixerVoice::MixInto(float* out, const float* gains, int frames, float pitch) {
    if (!buffer) return false;
    const std::int16_t* samples = buffer->Samples();
    const std::int64_t length = buffer->Frames();
    const std::int64_t ready = buffer->ReadyFrames();
    const bool complete = ready >= length;
    const int channels = buffer->Channels();
    const double step = double(pitch) * rate;
    if (length == 0) return false;

    for (int i = 0; i < frames; ++i) {
        if (position >= double(length)) {
            if (!loop || !complete) return !complete;
            position = std::fmod(position, double(length));
        }
        const std::int64_t i0 = std::int64_t(position);
        std::int64_t i1 = i0 + 1;
        if (i1 >= length) i1 = loop ? 0 : -1;
        // Not rendered yet: hold here until the renderer catches up.
        if (i0 >= ready || (i1 >= ready && !complete) || (i1 < 0 && !complete)) return true;

        const float frac = float(position - double(i0));
        const std::int16_t* a = samples + i0 * channels;
        const float aLeft = float(a[0]);
        const float aRight = float(a[channels - 1]);
        float bLeft = 0, bRight = 0;
        if (i1 >= 0) {
            const std::int16_t* b = samples + i1 * channels;
            bLeft = float(b[0]);
            bRight = float(b[channels - 1]);
        }
        // Stored samples are 16-bit: full scale is folded into the gain.
        const float gain = gains[i] * scale * (1.0f / ClipBuffer::kFullScale);
        out[2 * i] += (aLeft + (bLeft - aLeft) * frac) * gain;
        out[2 * i + 1] += (aRight + (bRight - aRight) * frac) * gain;
        position += step;
        if (position >= double(length) && loop && complete)
            position = std::fmod(position, double(length));
    }
    if (position >= double(length) && !loop && complete) return false;
    return true;
}

}  // namespace zorvik::detail
