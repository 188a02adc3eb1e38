#pragma once
// One clip being played at some rate: the unit the mixer sums. Internal to the mixer.

#include <cstdint>
#include <memory>

#include "engine/audio/clip_buffer.h"
#include "engine/audio/clip_stream.h"

namespace zorvik::detail {

struct MixerVoice {
    // The samples: a whole clip, or a stream of one.
    std::shared_ptr<const ClipBuffer> buffer;
    std::shared_ptr<ClipStream> stream;
    double position = 0;  // in frames of the clip, fractional while resampling
    double rate = 1;      // clip frames per output frame at pitch 1
    float scale = 1;      // a one-shot's volume scale
    bool loop = false;
    std::int64_t laps = 0;  // times a streamed voice has gone round

    std::int64_t Length() const;
    // Adds `frames` stereo frames of this voice times `gains[i]` × scale to `out`, stepping
    // `pitch` × rate clip frames per output frame with linear interpolation. Returns false once the
    // voice has played its last frame. A voice that reaches frames still being rendered (or not
    // streamed in yet) waits there.
    bool MixInto(float* out, const float* gains, int frames, float pitch);

private:
    bool MixBuffer(float* out, const float* gains, int frames, float pitch);
    bool MixStream(float* out, const float* gains, int frames, float pitch);
    // The stream frame under the clip frame `frame` of the current lap.
    std::int64_t StreamFrame(std::int64_t frame) const;
};

}  // namespace zorvik::detail
