#pragma once
// Small, deterministic building blocks of the synthesiser: pitch and level conversions, a noise
// source that repeats exactly for a given seed, and band-limited oscillator corrections.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace zorvik::synth {

inline constexpr double kRate = 48000.0;
inline constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// Equal temperament, A4 = MIDI 69 = 440 Hz.
inline float MidiToHz(float midi) {
    return 440.0f * std::exp2((midi - 69.0f) / 12.0f);
}
inline float DbToGain(float db) {
    return std::pow(10.0f, db / 20.0f);
}
inline float GainToDb(float gain) {
    return 20.0f * std::log10(std::max(gain, 1e-9f));
}

// A multiplier per sample that makes a level fall to 1/e over `seconds`.
inline float DecayPerSample(float seconds) {
    return seconds <= 0 ? 0.0f : std::exp(-1.0f / (seconds * float(kRate)));
}

// White noise in -1..1 from a 32-bit xorshift: the same seed gives the same noise everywhere.
class Noise {
public:
    explicit Noise(std::uint32_t seed = 0x9E3779B9u) : _state(seed ? seed : 0x9E3779B9u) {}
    float Next() {
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
        return float(std::int32_t(_state)) * (1.0f / 2147483648.0f);
    }
    // Uniform in 0..1.
    float Unit() { return 0.5f * (Next() + 1.0f); }

private:
    std::uint32_t _state;
};

// The correction that takes the alias out of a naive saw or square step (t: phase 0..1, dt: phase
// step per sample).
inline float PolyBlep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

// A sine of a phase in turns (0..1), from a table: fast and the same on every machine.
float SineTurns(float turns);

// An exponentially decaying sine that starts at phase 0: one complex multiply per sample, in
// double precision so that minutes of ringing neither drift in pitch nor in level.
class Resonator {
public:
    Resonator() = default;
    Resonator(float hz, float level, float decaySeconds) { Set(hz, level, decaySeconds); }
    void Set(float hz, float level, float decaySeconds) {
        const double w = 2.0 * std::numbers::pi * double(hz) / kRate;
        const double d = decaySeconds <= 0 ? 1.0 : std::exp(-1.0 / (double(decaySeconds) * kRate));
        _cr = d * std::cos(w);
        _ci = d * std::sin(w);
        _re = level;
        _im = 0;
        _decay = float(d);
        _level = level;
    }
    float Next() {
        const double re = _re * _cr - _im * _ci;
        _im = _re * _ci + _im * _cr;
        _re = re;
        _level *= _decay;
        return float(_im);
    }
    // The envelope the sine has reached.
    float Level() const { return _level; }

private:
    double _re = 0, _im = 0, _cr = 1, _ci = 0;
    float _decay = 1, _level = 0;
};

// Constant-power pan: -1 left, 0 centre, +1 right.
inline void PanGains(float pan, float& left, float& right) {
    const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * 0.25f * std::numbers::pi_v<float>;
    left = std::cos(angle) * std::numbers::sqrt2_v<float>;
    right = std::sin(angle) * std::numbers::sqrt2_v<float>;
}

// A gentle ceiling: transparent below `knee`, bending smoothly towards 1 above it.
inline float SoftClip(float x, float knee = 0.8f) {
    const float a = std::abs(x);
    if (a <= knee) return x;
    const float over = (a - knee) / (1.0f - knee);
    const float bent = knee + (1.0f - knee) * std::tanh(over);
    return x < 0 ? -bent : bent;
}

}  // namespace zorvik::synth
