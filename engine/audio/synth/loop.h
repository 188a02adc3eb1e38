#pragma once
// Seamless loops of sound that never repeats exactly (sea, wind). The texture is generated a little
// longer than the loop and its extra end is cross-faded, at equal power, into its beginning: the
// last frame of the loop runs straight on into the first, and the join in between is a smooth
// blend of two stretches of the same texture.

#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/audio/clip_buffer.h"
#include "engine/audio/sample_generator.h"

namespace zorvik::synth {

// Writes (not adds) `frames` stereo frames of the texture into `left` and `right`; it is called
// over and over for consecutive stretches.
using TextureGenerator = std::function<void(float* left, float* right, int frames)>;
// A texture from its first frame; every one it makes runs to the same samples.
using TextureFactory = std::function<TextureGenerator()>;

// Makes a loop of `frames` frames, cross-faded over `crossfadeSeconds` and scaled so that its
// loudest sample sits at `peak` (when above 0). The level and the blended opening need the whole
// texture: a first pass works them out (a block per call, nothing of it kept but the opening),
// the second hands out the loop.
class LoopRenderer final : public SampleGenerator {
public:
    LoopRenderer(TextureFactory factory, int channels, std::int64_t frames, double crossfadeSeconds,
                 float peak);
    int Generate(float* out, int frames) override;
    // Keeps the level and the opening: only the second pass runs again.
    void Rewind() override;

private:
    void MeasureBlock();

    TextureFactory _factory;
    TextureGenerator _texture;
    int _channels;
    std::int64_t _frames;
    std::int64_t _fade;
    float _peak;
    bool _measured = false;
    float _loudest = 0;
    float _scale = 1;
    std::int64_t _at = 0;                      // the texture's next frame in the pass under way
    std::int64_t _blockAt = 0, _blockEnd = 0;  // the frames of the stretch not handed out yet
    std::vector<float> _openingL, _openingR;   // the first `_fade` frames, blended
    std::vector<float> _left, _right;          // one block of texture
};

// Fills all of `buffer` with a loop of `generate`, cross-faded over `crossfadeSeconds`, scaled so
// that its loudest sample sits at `peak` (when above 0), and publishes it when it is complete (or
// leaves it unpublished when cancelled). `factory` must make the same texture every time.
void RenderSeamlessLoop(ClipBuffer& buffer, double crossfadeSeconds, const TextureFactory& factory,
                        float peak, const std::atomic<bool>& cancel);

}  // namespace zorvik::synth
