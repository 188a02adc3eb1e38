/*
 * Makes percussion notes one sample at a time from noise, sines and filters, each shaped by its
 * own decaying envelopes. The functions at the end build a voice, and MonoVoice::Render then calls
 * its RenderMono block after block and pans the result. All state lives in the voice and carries
 * over between blocks, until RenderMono returns false to end the note. No drum reads note.gate, so
 * its length follows from its decay times alone.
 */
#include <algorithm>
#include <cmath>

#include "engine/audio/synth/filters.h"
#include "engine/audio/synth/instruments.h"
#include "engine/audio/synth/voice_helpers.h"

namespace zorvik::synth {

namespace {

using namespace detail;

class KickVoice final : public MonoVoice {
public:
    explicit KickVoice(const NoteSpec& note)
        : MonoVoice(note.pan), _noise(note.seed), _hz(note.hz), _velocity(note.velocity) {}

protected:
    bool RenderMono(float* out, int frames) override {
        for (int n = 0; n < frames; ++n) {
            // The pitch drops from over three times the note into it as the thump decays.
            const float hz = _hz * (1.0f + 2.2f * _sweep);
            _phase = Wrap(_phase + PhaseStep(hz));
            const float body = SineTurns(_phase) * _body;
            const float click = _clickFilter.Process(_noise.Next()) * _click * 0.3f;
            _sweep *= kSweepDecay;
            _body *= kBodyDecay;
            _click *= kClickDecay;
            // The envelopes start at full level, so this ramp takes the first sample from zero:
            // sample 12 plays at 0.5, and from sample 24 on the gain is 1.
            const float onset = std::min(1.0f, float(_age) / 24.0f);
            out[n] = (body + click) * onset * _velocity;
            ++_age;
        }
        // The body alone decides the end because it fades slowest, at 0.17 s against 0.028 s and
        // 0.0025 s. Velocity is left out, so soft and loud kicks last equally long.
        return _body > kSilence;
    }

private:
    static inline const float kSweepDecay = DecayPerSample(0.028f);
    static inline const float kBodyDecay = DecayPerSample(0.17f);
    static inline const float kClickDecay = DecayPerSample(0.0025f);
    Noise _noise;
    OnePoleLowpass _clickFilter{3000.0f};
    float _hz, _velocity, _phase = 0;
    float _sweep = 1, _body = 1, _click = 1;
    int _age = 0;
};

class SnapVoice final : public MonoVoice {
public:
    explicit SnapVoice(const NoteSpec& note)
        : MonoVoice(note.pan),
          _noise(note.seed),
          _band(2100.0f, 0.9f),
          _step(PhaseStep(note.hz)),
          _velocity(note.velocity) {}

protected:
    bool RenderMono(float* out, int frames) override {
        for (int n = 0; n < frames; ++n) {
            // Three quick claps 9 ms apart and a short tail, over a faint drum body.
            if (_age == kClapGap || _age == 2 * kClapGap) _claps += 1;
            // A new clap adds 1 to what is left of the last one. With a 4.5 ms decay, 9 ms leave
            // about 0.14, so the second clap starts near 1.14.
            const float envelope = 0.55f * _claps + _tail;
            const float noise = _band.Band(_noise.Next()) * envelope * 1.6f;
            const float body = SineTurns(_phase) * _body * 0.35f;
            _phase = Wrap(_phase + _step);
            _claps *= kClapDecay;
            _tail *= kTailDecay;
            _body *= kBodyDecay;
            const float onset = std::min(1.0f, float(_age) / 12.0f);
            out[n] = (noise + body) * onset * _velocity;
            ++_age;
        }
        // The age test keeps the voice alive until the third clap, which starts at sample 864, has
        // had its gap too.
        return _age < 3 * kClapGap || _tail > kSilence;
    }

private:
    static constexpr int kClapGap = 432;
    static inline const float kClapDecay = DecayPerSample(0.0045f);
    static inline const float kTailDecay = DecayPerSample(0.075f);
    static inline const float kBodyDecay = DecayPerSample(0.045f);
    Noise _noise;
    StateVariableFilter _band;
    float _step, _velocity, _phase = 0;
    float _claps = 1, _tail = 1, _body = 1;
    int _age = 0;
};

class CymbalVoice final : public MonoVoice {
public:
    // The limit allows 9.2 time constants after the attack, a fall to about 0.0001. An open hi-hat
    // thus lasts 0.0006 + 0.12 * 9.2, about 1.1 s. At least one attack frame keeps the division in
    // RenderMono valid.
    CymbalVoice(const NoteSpec& note, float decay, float hz, float q, float attack)
        : MonoVoice(note.pan),
          _noise(note.seed),
          _high(hz, 0.7f),
          _band(hz * 1.35f, q),
          _decay(DecayPerSample(decay)),
          _attackFrames(std::max(Frames(attack), 1)),
          _velocity(note.velocity),
          _limit(Frames(attack + decay * 9.2)) {}

protected:
    bool RenderMono(float* out, int frames) override {
        for (int n = 0; n < frames; ++n) {
            // One noise sample feeds both filters, and each filter must run exactly once per
            // sample because every call advances its state.
            const float x = _noise.Next();
            const float sound = 0.6f * _high.High(x) + 0.7f * _band.Band(x);
            float envelope;
            if (_age < _attackFrames) {
                const float t = float(_age) / float(_attackFrames);
                // A squared rise starts gently, with 0.25 at half time. _level stays at 1
                // meanwhile, so the decay starts from full.
                envelope = t * t;
            } else {
                _level *= _decay;
                envelope = _level;
            }
            out[n] = sound * envelope * _velocity;
            ++_age;
        }
        return _age < _limit;
    }

private:
    Noise _noise;
    StateVariableFilter _high, _band;
    float _decay;
    int _attackFrames;
    float _velocity;
    int _limit;
    float _level = 1;
    int _age = 0;
};

}  // namespace

std::unique_ptr<SynthVoice> Kick(const NoteSpec& note) {
    return std::make_unique<KickVoice>(note);
}
std::unique_ptr<SynthVoice> Snap(const NoteSpec& note) {
    return std::make_unique<SnapVoice>(note);
}
std::unique_ptr<SynthVoice> HiHat(const NoteSpec& note, bool open) {
    return std::make_unique<CymbalVoice>(note, open ? 0.12f : 0.022f, 7600.0f, 1.1f, 0.0006f);
}
// The 12 ms attack, against 0.6 ms for the hi-hat, makes this swell instead of strike.
std::unique_ptr<SynthVoice> Shaker(const NoteSpec& note) {
    return std::make_unique<CymbalVoice>(note, 0.035f, 5200.0f, 1.4f, 0.012f);
}

}  // namespace zorvik::synth
