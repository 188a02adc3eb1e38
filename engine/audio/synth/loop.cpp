/*
 * Renders a generated texture twice from its start: MeasureBlock works out the blended opening and
 * the level, then Generate makes the same stretches again and swaps that opening in. Generate
 * returns 0 on every call of the first pass, so a 0 is not by itself the end of the loop. Both
 * passes share _at and the one-block buffers, and the second relies on the opening and _scale
 * being final.
 */
#include "engine/audio/synth/loop.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/synth/synth_math.h"

namespace zorvik::synth {

namespace {
// The texture is made in stretches of this many frames in both passes, so both see the same.
constexpr int kBlock = 4096;
}  // namespace

// The fade is held to half the loop, so the opening is stored in full before the extra end, which
// begins at _frames, is blended into it.
LoopRenderer::LoopRenderer(TextureFactory factory, int channels, std::int64_t frames,
                           double crossfadeSeconds, float peak)
    : _factory(std::move(factory)),
      _channels(std::clamp(channels, 1, 2)),
      _frames(std::max<std::int64_t>(frames, 0)),
      _fade(std::clamp<std::int64_t>(std::llround(crossfadeSeconds * kRate), 1, _frames / 2)),
      _peak(peak),
      _openingL(std::size_t(_fade)),
      _openingR(std::size_t(_fade)),
      _left(kBlock),
      _right(kBlock) {
    _texture = _factory();
}

void LoopRenderer::Rewind() {
    _texture = _factory();
    _blockAt = _blockEnd = _at = 0;
    // A first pass cut short starts over, so its partial maximum is dropped; after a complete one
    // the level already lives in _scale.
    if (!_measured) _loudest = 0;
}

// One stretch of the first pass: the opening kept, the loudest sample found, and the texture's
// extra end blended into the opening.
void LoopRenderer::MeasureBlock() {
    const std::int64_t total = _frames + _fade;
    const int count = int(std::min<std::int64_t>(kBlock, total - _at));
    _texture(_left.data(), _right.data(), count);
    for (int n = 0; n < count; ++n) {
        const std::int64_t i = _at + n;
        const float l = _left[std::size_t(n)], r = _right[std::size_t(n)];
        // The raw opening is left out of the maximum, because the blend replaces it; it is counted
        // below once it is blended.
        if (i < _fade) {
            _openingL[std::size_t(i)] = l;
            _openingR[std::size_t(i)] = r;
        } else if (i < _frames) {
            _loudest = std::max({_loudest, std::abs(l), std::abs(r)});
        } else {
            const std::size_t j = std::size_t(i - _frames);
            // The weights are sine and cosine of one angle, so their squares add up to 1. With a
            // fade of 4 frames, j = 0 gives rising 0.20 and falling 0.98: the loop opens almost
            // exactly on the frame that follows its last one.
            const float angle = 0.5f * std::numbers::pi_v<float> * (float(j) + 0.5f) / float(_fade);
            const float rising = std::sin(angle), falling = std::cos(angle);
            _openingL[j] = _openingL[j] * rising + l * falling;
            _openingR[j] = _openingR[j] * rising + r * falling;
            _loudest = std::max({_loudest, std::abs(_openingL[j]), std::abs(_openingR[j])});
        }
    }
    _at += count;
    if (_at < total) return;
    _measured = true;
    _scale = _peak > 0 && _loudest > 0 ? _peak / _loudest : 1.0f;
    _texture = _factory();
    _at = 0;
}

int LoopRenderer::Generate(float* out, int frames) {
    if (_frames <= 0) return 0;
    if (!_measured) {
        MeasureBlock();
        return 0;
    }
    if (_blockAt == _blockEnd) {
        if (_at >= _frames) return 0;
        // With 10000 frames and a fade of 1000 the stretches are 4096, 4096 and 2808, as in the
        // first pass; of the last one only 1808 frames are handed out.
        const int count = int(std::min<std::int64_t>(kBlock, _frames + _fade - _at));
        _texture(_left.data(), _right.data(), count);
        _blockAt = _at;
        _blockEnd = std::min(_at + count, _frames);
        _at += count;
    }
    const int count = int(std::min<std::int64_t>(frames, _blockEnd - _blockAt));
    // Stretches start at multiples of the block, so a frame's place in its stretch is its
    // remainder.
    for (int n = 0; n < count; ++n) {
        const std::int64_t i = _blockAt + n;
        const std::size_t k = std::size_t(i % kBlock);
        float l = i < _fade ? _openingL[std::size_t(i)] : _left[k];
        float r = i < _fade ? _openingR[std::size_t(i)] : _right[k];
        l *= _scale;
        r *= _scale;
        if (_channels == 2) {
            out[2 * n] = l;
            out[2 * n + 1] = r;
        } else {
            out[n] = 0.5f * (l + r);
        }
    }
    _blockAt += count;
    return count;
}

void RenderSeamlessLoop(ClipBuffer& buffer, double crossfadeSeconds, const TextureFactory& factory,
                        float peak, const std::atomic<bool>& cancel) {
    const std::int64_t length = buffer.Frames();
    if (length <= 0) return;
    LoopRenderer renderer(factory, buffer.Channels(), length, crossfadeSeconds, peak);
    std::vector<float> out(std::size_t(length) * std::size_t(buffer.Channels()));
    for (std::int64_t at = 0; at < length;) {
        if (cancel) return;
        const int made = renderer.Generate(out.data() + at * buffer.Channels(),
                                           int(std::min<std::int64_t>(kBlock, length - at)));
        // Nothing is made while the renderer measures, so `at` stands still until the second pass
        // begins.
        at += made;
    }
    buffer.Write(0, out.data(), length);
    buffer.Publish(length);
}

}  // namespace zorvik::synth
