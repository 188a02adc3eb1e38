/*
 * Two effects built on circular delay lines, both adding to the output buffers instead of
 * overwriting them. The reverb sums its input to mono, runs it through parallel combs and then
 * through all-passes in series; the echo crosses its two lines over. Lines, indexes and filter
 * memories carry over between calls, so a signal can be fed in consecutive blocks of any size.
 */
#include "engine/audio/synth/reverb.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/synth/synth_math.h"

namespace zorvik::synth {

namespace {

// The classic tunings, in samples at 44.1 kHz, stretched to the synthesiser's rate.
constexpr int kCombTunings[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr int kAllpassTunings[4] = {556, 441, 341, 225};
constexpr int kStereoSpread = 23;

// At a rate of 48000, for example, 1116 samples would become 1215, which keeps the delay the same
// in seconds.
std::size_t Scaled(int samples) {
    return std::size_t(std::lround(samples * kRate / 44100.0));
}

}  // namespace

// The slot is read before it is overwritten, so the delay is the whole line. Only the fed-back
// part passes the low-pass in `store`; a damp of 0 leaves it unfiltered.
float Reverb::Comb::Process(float x, float feedback, float damp) {
    const float out = line[index];
    store = out * (1 - damp) + store * damp;
    line[index] = x + store * feedback;
    if (++index == line.size()) index = 0;
    return out;
}

// An impulse of 1 comes out as -1 at once, then as 1, 0.5, 0.25 and so on, one line length apart.
float Reverb::Allpass::Process(float x) {
    const float delayed = line[index];
    const float out = delayed - x;
    line[index] = x + delayed * 0.5f;
    if (++index == line.size()) index = 0;
    return out;
}

// Clamping keeps the feedback between 0.7 and 0.98, below 1, so the tail always dies away. The
// default room of 0.7 gives 0.896.
Reverb::Reverb(float room, float damping)
    : _feedback(0.7f + 0.28f * std::clamp(room, 0.0f, 1.0f)),
      _damp(0.4f * std::clamp(damping, 0.0f, 1.0f)) {
    for (int i = 0; i < kCombs; ++i) {
        _combsL[std::size_t(i)].line.assign(Scaled(kCombTunings[i]), 0.0f);
        _combsR[std::size_t(i)].line.assign(Scaled(kCombTunings[i] + kStereoSpread), 0.0f);
    }
    for (int i = 0; i < kAllpasses; ++i) {
        _allpassL[std::size_t(i)].line.assign(Scaled(kAllpassTunings[i]), 0.0f);
        _allpassR[std::size_t(i)].line.assign(Scaled(kAllpassTunings[i] + kStereoSpread), 0.0f);
    }
}

void Reverb::Process(const float* inLeft, const float* inRight, float* outLeft, float* outRight,
                     int frames) {
    constexpr float kInputGain = 0.015f;
    constexpr float kWet = 3.0f;
    for (int n = 0; n < frames; ++n) {
        // Both sides get the same mono input; the stereo width comes only from the longer lines on
        // the right.
        const float input = (inLeft[n] + inRight[n]) * kInputGain;
        float left = 0, right = 0;
        for (int i = 0; i < kCombs; ++i) {
            left += _combsL[std::size_t(i)].Process(input, _feedback, _damp);
            right += _combsR[std::size_t(i)].Process(input, _feedback, _damp);
        }
        for (int i = 0; i < kAllpasses; ++i) {
            left = _allpassL[std::size_t(i)].Process(left);
            right = _allpassR[std::size_t(i)].Process(right);
        }
        outLeft[n] += left * kWet;
        outRight[n] += right * kWet;
    }
}

// A line holds at least one frame, so the index stays valid even for a delay of 0 seconds.
Echo::Echo(double seconds, float feedback, float toneHz)
    : _left(std::max<std::size_t>(std::size_t(seconds * kRate), 1), 0.0f),
      _right(_left.size(), 0.0f),
      _feedback(std::clamp(feedback, 0.0f, 0.9f)),
      _toneA(1.0f - std::exp(-kTwoPi * toneHz / float(kRate))) {}

void Echo::Process(const float* inLeft, const float* inRight, float* outLeft, float* outRight,
                   int frames) {
    for (int n = 0; n < frames; ++n) {
        const float delayedL = _left[_index];
        const float delayedR = _right[_index];
        // The filter sits in the feedback path only: the first repeat comes out unfiltered and
        // each later one is duller.
        _toneL += _toneA * (delayedL - _toneL);
        _toneR += _toneA * (delayedR - _toneR);
        // Each side feeds the other: the repeats bounce from left to right.
        _left[_index] = inLeft[n] + _toneR * _feedback;
        // The right input enters at 0.3, so a centred sound starts mostly on the left and its
        // bounce can be heard.
        _right[_index] = inRight[n] * 0.3f + _toneL * _feedback;
        if (++_index == _left.size()) _index = 0;
        outLeft[n] += delayedL;
        outRight[n] += delayedR;
    }
}

}  // namespace zorvik::synth
