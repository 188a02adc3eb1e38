#pragma once
// One clip being played at some rate: the unit the mixer sums. Internal to the mixer.

#include <cstdint>
#include <memory>

#include "engine/audio/clip_buffer.h"

namespace zorvik::detail {

struct MixerVoice {
    std::shared_ptr<const ClipBuffer> buffer;
    double position = 0;  // in frames of the clip, fractional while resampling
    double rate = 1;      // clip frames per output frame at pitch 1
    float scale = 1;      // a one-shot's volume scale
    bool loop = false;

    // Adds `frames` stereo frames of this voice times `gains[i]` × scale to `out`, stepping
    // `pitch` × rate clip frames per output frame with linear interpolation. Returns false once the
    // voice has played its last frame. A voice that reaches frames still being rendered waits
    // there.
    bool MixInto(float* out, const float* gains, int frames, float pitch);
};

}  // namespace zorvik::detail
