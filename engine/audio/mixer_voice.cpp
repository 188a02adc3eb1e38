/*
 * Adds one voice's samples to a stereo output, resampling by linear interpolation from a
 * fractional `position` in clip frames. A voice with a stream reads that stream's ring; otherwise
 * it reads a whole clip that may still be rendering. Both paths return true while the voice is
 * alive, including when it is held for frames that have not arrived, and they leave `position`
 * where the next call must go on. The output is added to, so the caller clears it before the first
 * voice.
 */
#include "engine/audio/mixer_voice.h"

#include <cmath>

namespace zorvik::detail {

std::int64_t MixerVoice::Length() const {
    return stream ? stream->Frames() : buffer ? buffer->Frames() : 0;
}

bool MixerVoice::MixInto(float* out, const float* gains, int frames, float pitch) {
    if (stream) return MixStream(out, gains, frames, pitch);
    return MixBuffer(out, gains, frames, pitch);
}

bool MixerVoice::MixBuffer(float* out, const float* gains, int frames, float pitch) {
    if (!buffer) return false;
    const std::int16_t* samples = buffer->Samples();
    const std::int64_t length = buffer->Frames();
    const std::int64_t ready = buffer->ReadyFrames();
    const bool complete = ready >= length;
    const int channels = buffer->Channels();
    const double step = double(pitch) * rate;
    if (length == 0) return false;

    for (int i = 0; i < frames; ++i) {
        // A step can jump past the end before the clip is complete. The voice then stays alive
        // where it is, and is folded back into the clip or ended once all frames are there.
        if (position >= double(length)) {
            if (!loop || !complete) return !complete;
            position = std::fmod(position, double(length));
        }
        const std::int64_t i0 = std::int64_t(position);
        std::int64_t i1 = i0 + 1;
        // -1 marks that nothing follows the last frame: b stays 0 and the voice slopes to silence.
        if (i1 >= length) i1 = loop ? 0 : -1;
        // Not rendered yet: hold here until the renderer catches up.
        if (i0 >= ready || (i1 >= ready && !complete) || (i1 < 0 && !complete)) return true;

        const float frac = float(position - double(i0));
        const std::int16_t* a = samples + i0 * channels;
        const float aLeft = float(a[0]);
        // With one channel this is a[0] again, so mono goes to both sides.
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

// Inverse of the stream's numbering, with whole laps added. With 1000 frames, origin 300 and one
// lap done, clip frame 50 is 1000 + 50 - 300 = 750, and the stream's frame 750 is indeed (300 +
// 750) mod 1000 = 50.
std::int64_t MixerVoice::StreamFrame(std::int64_t frame) const {
    return laps * stream->Frames() + frame - stream->Origin();
}

// As MixBuffer, reading the stream's ring; frames it has not got yet hold the voice, and frames
// behind the voice are handed back to it.
bool MixerVoice::MixStream(float* out, const float* gains, int frames, float pitch) {
    const std::int64_t length = stream->Frames();
    const int channels = stream->Channels();
    const double step = double(pitch) * rate;
    if (length == 0) return false;
    // Turns passed go into `laps`, so stream frames keep rising over the seam: at length 1000,
    // position 2500.5 becomes 500.5 and `laps` grows by 2.
    const auto wrap = [&] {
        const double turns = std::floor(position / double(length));
        laps += std::int64_t(turns);
        position -= turns * double(length);
    };
    bool alive = true;
    for (int i = 0; i < frames; ++i) {
        if (position >= double(length)) {
            if (!loop) {
                alive = false;
                break;
            }
            wrap();
        }
        const std::int64_t i0 = std::int64_t(position);
        const std::int16_t* a = stream->At(StreamFrame(i0));
        // The frame after the clip's last is the next lap's first, which is where the stream
        // goes on; without a loop it is silence.
        const bool hasNext = i0 + 1 < length || loop;
        const std::int16_t* b = hasNext ? stream->At(StreamFrame(i0) + 1) : nullptr;
        if (!a || (hasNext && !b)) break;  // not streamed in yet: hold here

        const float frac = float(position - double(i0));
        const float aLeft = float(a[0]);
        const float aRight = float(a[channels - 1]);
        const float bLeft = b ? float(b[0]) : 0.0f;
        const float bRight = b ? float(b[channels - 1]) : 0.0f;
        const float gain = gains[i] * scale * (1.0f / ClipBuffer::kFullScale);
        out[2 * i] += (aLeft + (bLeft - aLeft) * frac) * gain;
        out[2 * i + 1] += (aRight + (bRight - aRight) * frac) * gain;
        position += step;
        if (position >= double(length) && loop) wrap();
    }
    if (position >= double(length) && !loop) alive = false;
    // The frame under `position` is the next call's i0, so only those before it are given up. This
    // also runs after a hold.
    if (alive) stream->Release(StreamFrame(std::int64_t(position)));
    return alive;
}

}  // namespace zorvik::detail
