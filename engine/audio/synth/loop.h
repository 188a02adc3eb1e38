#pragma once
// Seamless loops of sound that never repeats exactly (sea, wind). The texture is generated a little
// longer than the loop and its extra end is cross-faded, at equal power, into its beginning: the
// last frame of the loop runs straight on into the first, and the join in between is a smooth
// blend of two stretches of the same texture.

#include <atomic>
#include <functional>

#include "engine/audio/clip_buffer.h"

namespace zorvik::synth {

// Writes (not adds) `frames` stereo frames of the texture into `left` and `right`; it is called
// over and over for consecutive stretches.
using TextureGenerator = std::function<void(float* left, float* right, int frames)>;

// Fills all of `buffer` with a loop of `generate`, cross-faded over `crossfadeSeconds`, scaled so
// that its loudest sample sits at `peak` (when above 0), and publishes it when it is complete (or
// leaves it unpublished when cancelled).
void RenderSeamlessLoop(ClipBuffer& buffer, double crossfadeSeconds,
                        const TextureGenerator& generate, float peak,
                        const std::atomic<bool>& cancel);

}  // namespace zorvik::synth
