/*
 * Turns a note and a tone into a voice that renders the sound sample by sample: decaying partials,
 * a noise-fed string loop, filtered saws, a shaped sine or swept noise. Constructors do the costly
 * setup, and rendering then only advances the voice's own state, so consecutive blocks join
 * without a seam. Most voices produce mono through RenderMono, which MonoVoice::Render pans and
 * adds to the stereo buffers; the pad renders stereo itself. A false result means that the note
 * has ended.
 */
#include "engine/audio/synth/instruments.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/synth/filters.h"
#include "engine/audio/synth/synth_math.h"
#include "engine/audio/synth/voice_helpers.h"

namespace zorvik::synth {

namespace {

using namespace detail;

// ---- mallet ------------------------------------------------------------------------------------

class MalletVoice final : public MonoVoice {
public:
    // Usable partials are packed at the front of _partials and counted in _count, so the render
    // loops never touch an unset resonator.
    MalletVoice(const NoteSpec& note, const MalletTone& tone)
        : MonoVoice(note.pan),
          _noise(note.seed),
          _knockFilter(2400.0f),
          _release(note.gate, tone.releaseAfterGate),
          _velocity(note.velocity),
          _tremoloStep(PhaseStep(tone.tremoloHz)),
          _tremoloDepth(tone.tremoloDepth),
          _knock(tone.knock * note.velocity),
          _knockDecay(DecayPerSample(0.003f)) {
        for (std::size_t i = 0; i < tone.ratios.size(); ++i) {
            const float hz = note.hz * tone.ratios[i];
            // A ratio or level of zero marks an unused slot. Partials from 0.45 of the sample rate
            // up are dropped before they could alias: at 48 kHz that is 21600 Hz, so the default
            // ratio 9.2 goes silent for notes above about 2348 Hz.
            if (tone.ratios[i] <= 0 || tone.levels[i] <= 0 || hz >= float(kRate) * 0.45f) continue;
            // Softer strokes have fewer upper partials.
            const float brightness = i == 0 ? 1.0f : 0.45f + 0.55f * note.velocity;
            // The decay is scaled by the pitch of the note, not of the partial, so the partials
            // keep the proportions that the tone gives them.
            _partials[_count++].Set(hz, tone.levels[i] * brightness,
                                    PitchScaledDecay(tone.decays[i], note.hz, 0.5f));
        }
    }

protected:
    bool RenderMono(float* out, int frames) override {
        for (int n = 0; n < frames; ++n) {
            float tone = 0;
            for (int i = 0; i < _count; ++i) tone += _partials[i].Next();
            // A 2 ms raised-cosine onset keeps the strike soft without losing its edge.
            const float onset =
                _age < kOnset ? 0.5f - 0.5f * std::cos(kPi * float(_age) / kOnset) : 1;
            // The knock bypasses the onset ramp, which would swallow most of its 3 ms. Velocity is
            // already in _knock and is applied again at the output, so a stroke at 0.5 has a
            // quarter of the knock.
            const float knock = _knockFilter.Process(_noise.Next() * _knock);
            _knock *= _knockDecay;
            float tremolo = 1;
            if (_tremoloDepth > 0) {
                // Tremolo only lowers the level: the gain moves between 1 and 1 - depth, so a
                // depth of 0.4 gives 0.6 to 1.
                tremolo = 1 - _tremoloDepth * 0.5f * (1 + SineTurns(_tremoloPhase));
                _tremoloPhase = Wrap(_tremoloPhase + _tremoloStep);
            }
            out[n] = (tone * onset + knock) * tremolo * _release.Next() * _velocity;
            ++_age;
        }
        float remaining = 0;
        for (int i = 0; i < _count; ++i) remaining += _partials[i].Level();
        // The release level counts here, so a damped note ends early even though its partials
        // would still ring. The knock is tested separately and can outlast them.
        return remaining * _release.Level() > kSilence || _knock > kSilence;
    }

private:
    static constexpr float kOnset = 96.0f;
    static constexpr float kPi = std::numbers::pi_v<float>;
    std::array<Resonator, 4> _partials;
    int _count = 0;
    Noise _noise;
    OnePoleLowpass _knockFilter;
    GateRelease _release;
    float _velocity;
    float _tremoloStep, _tremoloDepth, _tremoloPhase = 0;
    float _knock, _knockDecay;
    int _age = 0;
};

// ---- plucked string ----------------------------------------------------------------------------

class PluckVoice final : public MonoVoice {
public:
    PluckVoice(const NoteSpec& note, const PluckTone& tone)
        : MonoVoice(note.pan),
          _body(380.0f),
          _bodyLevel(tone.body),
          _gateFrames(Frames(note.gate)) {
        // The limits bound the delay line: at 48 kHz, 4000 Hz needs 11 samples and 30 Hz needs
        // 1599.
        const float hz = std::clamp(note.hz, 30.0f, 4000.0f);
        // The averaging in the loop delays by half a sample; an all-pass supplies the fraction.
        double delay = kRate / hz - 0.5;
        int length = int(delay);
        double frac = delay - length;
        // A fraction near zero would push the all-pass coefficient towards 1, where it rings.
        // Borrowing a whole sample avoids that: 0.05 would give 0.90, while 1.05 gives about
        // -0.02. The total delay, and so the pitch, stays the same.
        if (frac < 0.1) {
            --length;
            frac += 1.0;
        }
        _allpass = float((1.0 - frac) / (1.0 + frac));
        _line.resize(std::size_t(std::max(length, 2)));
        const float t60 = PitchScaledDecay(tone.sustain, hz, 0.6f);
        // The gain applies once per trip round the loop, and there are hz trips a second. At 440
        // Hz and a t60 of 1 s it is about 0.984, which after 440 trips leaves 0.001, or -60 dB.
        // The averaging damps high harmonics further.
        _gain = std::pow(0.001f, 1.0f / (hz * t60));
        _releaseGain = std::pow(0.001f, 1.0f / (hz * std::max(tone.releaseAfterGate, 0.02f)));

        // The excitation: a burst of noise, darker for softer strokes, without a DC offset.
        Noise noise(note.seed);
        // At brightness 0.5 the cutoff is 10.5 times the pitch for a full stroke and 5.1 times as
        // velocity nears zero.
        OnePoleLowpass shape(hz * (1.5f + 18.0f * tone.brightness * (0.4f + 0.6f * note.velocity)));
        float mean = 0;
        for (float& sample : _line) {
            sample = shape.Process(noise.Next());
            mean += sample;
        }
        // The loop's averaging passes a constant offset unchanged, so without this step it would
        // fade only as slowly as the note itself.
        mean /= float(_line.size());
        float peak = 1e-6f;
        for (float& sample : _line) {
            sample -= mean;
            peak = std::max(peak, std::abs(sample));
        }
        // Scaling to the peak makes loudness independent of the seed and of the filter. Velocity
        // enters here, which is why RenderMono does not apply it; the 1e-6 floor keeps a silent
        // burst from dividing by zero.
        for (float& sample : _line) sample *= note.velocity * 0.8f / peak;
        _limit = Frames(note.gate + t60 * 1.5);
    }

protected:
    bool RenderMono(float* out, int frames) override {
        const std::size_t size = _line.size();
        for (int n = 0; n < frames; ++n) {
            // Read before write: the slot holds the sample from one full line ago and then takes
            // the filtered value for the next trip.
            const float current = _line[_index];
            const float averaged = 0.5f * (current + _previous);
            _previous = current;
            const float shifted = _allpass * averaged + _apIn - _allpass * _apOut;
            _apIn = averaged;
            _apOut = shifted;
            const float loopGain = _age >= _gateFrames ? _releaseGain : _gain;
            _line[_index] = shifted * loopGain;
            _index = (_index + 1) % size;
            out[n] = current + _bodyLevel * _body.Process(current);
            // A peak follower that halves in about 1400 samples, so a zero crossing at the end of
            // a block does not look like silence.
            _energy = std::max(std::abs(current), _energy * 0.9995f);
            ++_age;
        }
        return _age < _limit && _energy > kSilence;
    }

private:
    std::vector<float> _line;
    std::size_t _index = 0;
    float _previous = 0, _apIn = 0, _apOut = 0, _allpass = 0;
    float _gain = 0.99f, _releaseGain = 0.9f;
    OnePoleLowpass _body;
    float _bodyLevel;
    float _energy = 1;
    int _gateFrames, _limit = 0, _age = 0;
};

// ---- pad ---------------------------------------------------------------------------------------

class PadVoice final : public SynthVoice {
public:
    PadVoice(const NoteSpec& note, const PadTone& tone)
        : _tone(tone), _velocity(note.velocity), _gateFrames(Frames(note.gate)) {
        // The order of the draws from this generator is part of the sound: another draw in between
        // would change the phases a given seed yields.
        Noise noise(note.seed);
        // The same spread sets pitch and place. With 9 cents of detune the saws sit at -9, -3, 3
        // and 9 cents, the lowest furthest left.
        const float spread[kSaws] = {-1.0f, -1.0f / 3, 1.0f / 3, 1.0f};
        for (int i = 0; i < kSaws; ++i) {
            const float cents = tone.detuneCents * spread[i];
            _steps[i] = PhaseStep(note.hz * std::exp2(cents / 1200.0f));
            _phases[i] = noise.Unit();  // free-running phases, as analogue oscillators have
            PanGains(std::clamp(note.pan + spread[i] * tone.width, -1.0f, 1.0f), _left[i],
                     _right[i]);
        }
        _driftPhase = noise.Unit();
        _driftStep = PhaseStep(0.11f + 0.05f * noise.Unit());
        // The cutoff follows the square root of the pitch, so an octave above middle C raises it
        // by 1.41, and the clamp stops it at 1.8.
        _cutoff = tone.cutoff * std::clamp(std::sqrt(note.hz / kMiddleC), 0.6f, 1.8f);
        _attackFrames = std::max(Frames(tone.attack), 1);
        // Dividing by 3 makes the decay time the point where about 5% of the distance to sustain
        // is left; dividing the release by 4.6 leaves about 1% of the level.
        _decayStep = DecayPerSample(std::max(tone.decay, 0.01f) / 3);
        _releaseStep = DecayPerSample(std::max(tone.release, 0.01f) / 4.6f);
    }

    bool Render(float* left, float* right, int frames) override {
        for (int n = 0; n < frames; ++n) {
            // Setting a filter costs a tangent, and the drift is slow, so every 32 samples is
            // enough. Age 0 passes the test, so both filters are set before first use.
            if ((_age & 31) == 0) {
                const float octaves = _tone.drift * SineTurns(_driftPhase);
                _filterL.Set(_cutoff * std::exp2(octaves), 0.62f);
                _filterR.Set(_cutoff * std::exp2(octaves * 0.9f), 0.62f);
            }
            _driftPhase = Wrap(_driftPhase + _driftStep);
            float l = 0, r = 0;
            for (int i = 0; i < kSaws; ++i) {
                const float saw = 2.0f * _phases[i] - 1.0f - PolyBlep(_phases[i], _steps[i]);
                _phases[i] = Wrap(_phases[i] + _steps[i]);
                l += saw * _left[i];
                r += saw * _right[i];
            }
            const float level = Envelope() * _velocity * (1.0f / kSaws);
            // Adds to the buffers, as MonoVoice::Render does, so what the caller has already mixed
            // there is kept.
            left[n] += _filterL.Low(l) * level;
            right[n] += _filterR.Low(r) * level;
            ++_age;
        }
        return _age < _gateFrames || _level > kSilence;
    }

private:
    static constexpr int kSaws = 4;

    // Call exactly once per sample, since decay and release each build on the previous _level. The
    // gate is tested first, so a note released during its attack fades from the level it had
    // reached.
    float Envelope() {
        if (_age >= _gateFrames) {
            _level *= _releaseStep;
        } else if (_age < _attackFrames) {
            const float t = float(_age) / float(_attackFrames);
            _level = t * t * (3 - 2 * t);
        } else {
            _level = _tone.sustain + (_level - _tone.sustain) * _decayStep;
        }
        return _level;
    }

    PadTone _tone;
    float _velocity;
    int _gateFrames;
    float _phases[kSaws]{}, _steps[kSaws]{}, _left[kSaws]{}, _right[kSaws]{};
    StateVariableFilter _filterL, _filterR;
    float _cutoff = 1000;
    float _driftPhase = 0, _driftStep = 0;
    int _attackFrames = 1;
    float _decayStep = 0, _releaseStep = 0;
    float _level = 0;
    int _age = 0;
};

// ---- bass --------------------------------------------------------------------------------------

class BassVoice final : public MonoVoice {
public:
    // _norm divides by the saturator's output at the drive setting, to offset the gain that a
    // higher drive brings.
    BassVoice(const NoteSpec& note, const BassTone& tone)
        : MonoVoice(note.pan),
          _tone(tone),
          _step(PhaseStep(note.hz)),
          _velocity(note.velocity),
          _gateFrames(Frames(note.gate)),
          _decayStep(DecayPerSample(tone.decay)),
          _releaseStep(DecayPerSample(tone.release)),
          _norm(1.0f / Saturate(tone.drive)) {}

protected:
    bool RenderMono(float* out, int frames) override {
        for (int n = 0; n < frames; ++n) {
            // The second and third harmonics follow from the fundamental's sine and cosine.
            const float sine = SineTurns(_phase), cosine = SineTurns(_phase + 0.25f);
            // These are the identities for sin 2x and sin 3x, so the harmonics stay locked in
            // phase. At a quarter turn sine is 1 and cosine 0: the second adds nothing and the
            // third subtracts its level, giving 0.9 by default.
            const float wave = sine + _tone.second * 2 * sine * cosine +
                               _tone.third * (3 * sine - 4 * sine * sine * sine);
            _phase = Wrap(_phase + _step);
            if (_age >= _gateFrames) {
                _level *= _releaseStep;
            } else if (_age < kAttack) {
                _level = float(_age) / kAttack;
                _decay = 1;
            } else {
                _decay *= _decayStep;
                // _decay runs from 1 towards 0 and is mapped onto the range above sustain: with
                // sustain 0.55, a _decay of 0.5 gives 0.775.
                _level = _tone.sustain + (1 - _tone.sustain) * _decay;
            }
            out[n] = Saturate(_tone.drive * wave * 0.7f) * _norm * _level * _velocity;
            ++_age;
        }
        return _age < _gateFrames || _level > kSilence;
    }

private:
    static constexpr float kAttack = 200.0f;  // 4 ms
    BassTone _tone;
    float _phase = 0, _step;
    float _velocity;
    int _gateFrames;
    float _decayStep, _releaseStep, _norm;
    float _level = 0, _decay = 1;
    int _age = 0;
};

// ---- bell --------------------------------------------------------------------------------------

class BellVoice final : public MonoVoice {
public:
    BellVoice(const NoteSpec& note, const BellTone& tone)
        : MonoVoice(note.pan), _velocity(note.velocity) {
        // The last partial lies just beside the first and beats with it, 3.5 times a second for a
        // 1000 Hz note.
        const float ratios[kPartials] = {1.0f, 2.756f, 5.404f, 8.933f, 1.0035f};
        const float levels[kPartials] = {1.0f, 0.5f, 0.28f, 0.14f, 0.35f};
        const float decays[kPartials] = {1.0f, 0.55f, 0.3f, 0.17f, 0.8f};
        for (int i = 0; i < kPartials; ++i) {
            const float hz = note.hz * ratios[i];
            if (hz >= float(kRate) * 0.45f) continue;
            // Brightness scales the three upper partials only; the fundamental and its close twin
            // keep their levels. The index is that of the table, not of the packed slot.
            const float shine = i == 0 || i == 4 ? 1.0f : tone.brightness;
            _partials[_count++].Set(hz, levels[i] * shine,
                                    PitchScaledDecay(tone.decay * decays[i], note.hz, 0.4f));
        }
    }

protected:
    bool RenderMono(float* out, int frames) override {
        for (int n = 0; n < frames; ++n) {
            float sum = 0;
            for (int i = 0; i < _count; ++i) sum += _partials[i].Next();
            const float onset = std::min(1.0f, float(_age) / 48.0f);
            out[n] = sum * onset * _velocity * 0.5f;
            ++_age;
        }
        float remaining = 0;
        for (int i = 0; i < _count; ++i) remaining += _partials[i].Level();
        return remaining > kSilence;
    }

private:
    static constexpr int kPartials = 5;
    std::array<Resonator, kPartials> _partials;
    int _count = 0;
    float _velocity;
    int _age = 0;
};

// ---- blip and sweep ----------------------------------------------------------------------------

class BlipVoice final : public MonoVoice {
public:
    BlipVoice(const NoteSpec& note, const BlipTone& tone)
        : MonoVoice(note.pan),
          _tone(tone),
          _noise(note.seed),
          _startHz(note.hz),
          _velocity(note.velocity),
          _decay(DecayPerSample(tone.decay)),
          _glideDecay(DecayPerSample(tone.glide)),
          _attackFrames(std::max(Frames(tone.attack), 1)) {}

protected:
    bool RenderMono(float* out, int frames) override {
        for (int n = 0; n < frames; ++n) {
            // The distance to endHz shrinks by a constant factor per sample: from 880 to 440 Hz, a
            // _glide of 0.5 gives 660 Hz.
            const float hz = _tone.endHz + (_startHz - _tone.endHz) * _glide;
            _glide *= _glideDecay;
            _phase = Wrap(_phase + PhaseStep(hz));
            const float wave = SineTurns(_phase) + _tone.harmonic * SineTurns(2 * _phase);
            if (_age < _attackFrames) {
                // Counting from 1 makes the last attack sample reach exactly 1, so the decay
                // starts from full level.
                _level = float(_age + 1) / float(_attackFrames);
            } else {
                _level *= _decay;
            }
            const float click = _tone.click * _noise.Next() * _tick;
            _tick *= kTickDecay;
            out[n] = (wave * _level + click) * _velocity;
            ++_age;
        }
        // The attack test keeps a blip alive when a block ends while its level is still rising
        // from near zero.
        return _level > kSilence || _age < _attackFrames;
    }

private:
    static inline const float kTickDecay = DecayPerSample(0.0006f);
    BlipTone _tone;
    Noise _noise;
    float _startHz, _velocity, _decay, _glideDecay;
    int _attackFrames;
    float _phase = 0, _level = 0, _glide = 1, _tick = 1;
    int _age = 0;
};

class SweepVoice final : public MonoVoice {
public:
    // At least two frames, so that t has a nonzero divisor even for a gate of zero.
    SweepVoice(const NoteSpec& note, const SweepTone& tone)
        : MonoVoice(note.pan),
          _tone(tone),
          _noise(note.seed),
          _startHz(note.hz),
          _velocity(note.velocity),
          _frames(std::max(Frames(note.gate), 2)) {}

protected:
    bool RenderMono(float* out, int frames) override {
        for (int n = 0; n < frames; ++n) {
            // The final block may run past the gate. Holding t at 1 there brings the falling
            // cosine to zero, so the surplus samples are silent.
            const float t = std::min(float(_age) / float(_frames), 1.0f);
            // A geometric sweep covers equal intervals in equal times: from 500 to 4000 Hz, the
            // midpoint is about 1414 Hz. Both frequencies must be above zero.
            const float hz = _startHz * std::pow(_tone.endHz / _startHz, t);
            if ((_age & 15) == 0) _band.Set(hz, _tone.q);
            // Rise over the first part, fall (a half cosine) over the rest; the noise in a narrow
            // band is quieter, so make up for the band's width.
            float envelope;
            if (t < _tone.attack) {
                const float u = t / _tone.attack;
                envelope = u * u * (3 - 2 * u);
            } else {
                envelope = 0.5f + 0.5f * std::cos(std::numbers::pi_v<float> * (t - _tone.attack) /
                                                  (1 - _tone.attack));
            }
            // Gain 1 at 2000 Hz, 2 at 500 Hz and 0.5 at 8000 Hz.
            const float makeUp = std::sqrt(2000.0f / hz);
            out[n] = _band.Band(_noise.Next()) * envelope * makeUp * _velocity;
            ++_age;
        }
        return _age < _frames;
    }

private:
    SweepTone _tone;
    Noise _noise;
    StateVariableFilter _band;
    float _startHz, _velocity;
    int _frames;
    int _age = 0;
};

}  // namespace

MonoVoice::MonoVoice(float pan) {
    PanGains(pan, _left, _right);
}

// Renders through a fixed stack buffer, so 1000 frames become three chunks of 256 and one of 232.
// RenderMono must fill its whole chunk, as the buffer is not cleared. A chunk is mixed before its
// result is tested, so the last part of a note is heard; after that the remaining frames are left
// untouched.
bool MonoVoice::Render(float* left, float* right, int frames) {
    float mono[256];
    bool alive = true;
    for (int at = 0; at < frames; at += 256) {
        const int count = std::min(256, frames - at);
        alive = RenderMono(mono, count);
        for (int i = 0; i < count; ++i) {
            left[at + i] += mono[i] * _left;
            right[at + i] += mono[i] * _right;
        }
        if (!alive) break;
    }
    return alive;
}

// The voices copy what they need from note and tone, so neither has to outlive the call.
std::unique_ptr<SynthVoice> Mallet(const NoteSpec& note, const MalletTone& tone) {
    return std::make_unique<MalletVoice>(note, tone);
}
std::unique_ptr<SynthVoice> Pluck(const NoteSpec& note, const PluckTone& tone) {
    return std::make_unique<PluckVoice>(note, tone);
}
std::unique_ptr<SynthVoice> Pad(const NoteSpec& note, const PadTone& tone) {
    return std::make_unique<PadVoice>(note, tone);
}
std::unique_ptr<SynthVoice> Bass(const NoteSpec& note, const BassTone& tone) {
    return std::make_unique<BassVoice>(note, tone);
}
std::unique_ptr<SynthVoice> Bell(const NoteSpec& note, const BellTone& tone) {
    return std::make_unique<BellVoice>(note, tone);
}
std::unique_ptr<SynthVoice> Blip(const NoteSpec& note, const BlipTone& tone) {
    return std::make_unique<BlipVoice>(note, tone);
}
std::unique_ptr<SynthVoice> Sweep(const NoteSpec& note, const SweepTone& tone) {
    return std::make_unique<SweepVoice>(note, tone);
}

}  // namespace zorvik::synth
