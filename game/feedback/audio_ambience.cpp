// The gameplay ambience: the sea against the hull and the wind over the deck, each a seamless loop
// of filtered noise that never sounds mechanically repeated inside the loop.

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/synth/filters.h"
#include "engine/audio/synth/loop.h"
#include "engine/audio/synth/synth_math.h"
#include "game/feedback/audio_library.h"

namespace zorvik {

namespace {

using namespace synth;

constexpr double kCrossfade = 3.0;

// Waves rolling in at uneven intervals: each swells, breaks brighter, and washes out in fizz.
class SeaTexture {
public:
    // The whole wave schedule is drawn here, so a seed fixes the sea completely. Each side has its
    // own noise and its own timing, with the right side's first wave 0.6 seconds after the left's,
    // which keeps the two channels from breaking together.
    explicit SeaTexture(std::uint32_t seed) {
        for (int side = 0; side < 2; ++side) {
            _sides[side].noise = Noise(seed + 101u * std::uint32_t(side));
            Noise timing(seed * 7u + std::uint32_t(side) * 13u);
            double at = 0.6 * side;
            // Waves start only within the first 60 seconds, well past the 20 that MakeSeaLoop asks
            // for; a much longer loop would need a longer schedule.
            while (at < 60) {
                // Braces evaluate left to right, so strength is always drawn before length.
                // Function arguments have no such fixed order, and the same seed could then give
                // different waves.
                _sides[side].waves.push_back(
                    {at, 0.6f + 0.4f * timing.Unit(), 4.5f + 2.5f * timing.Unit()});
                at += 4.2 + 3.4 * timing.Unit();
            }
        }
    }

    // The frame count carries over between calls, so the sound does not depend on the block size.
    // It advances after both sides are computed, which gives them the same time.
    void operator()(float* left, float* right, int frames) {
        for (int n = 0; n < frames; ++n, ++_frame) {
            const double t = double(_frame) / kRate;
            left[n] = Side(_sides[0], t);
            right[n] = Side(_sides[1], t);
        }
    }

private:
    struct Wave {
        double start;
        float strength;
        float length;  // seconds from the first swell to the end of the wash
    };
    // Filters remember earlier samples, so each side needs its own set.
    struct Channel {
        Noise noise;
        std::vector<Wave> waves;
        StateVariableFilter body{400, 0.6f};
        StateVariableFilter fizz{4500, 0.8f};
        OnePoleLowpass rumble{140};
    };

    static float Swell(const Wave& wave, double t) {
        const double u = (t - wave.start) / wave.length;
        if (u <= 0 || u >= 1) return 0;
        // Up over the first 40 %, then down: the break is the top.
        const double rise = 0.4;
        // Both branches give 1 at u = 0.4, so the crest has no jump, and the factor (1 - u) brings
        // the end to exactly 0. A wave of strength 0.8 and length 5 peaks at 0.8 after 2 seconds;
        // after 3.5, u is 0.7 and the result is about 0.10.
        const double shape = u < rise ? std::sin(0.5 * std::numbers::pi * u / rise)
                                      : std::exp(-(u - rise) * 4.5) * (1 - u) / (1 - rise);
        return wave.strength * float(shape);
    }

    float Side(Channel& side, double t) {
        float swell = 0, wash = 0;
        for (const Wave& wave : side.waves) {
            if (t < wave.start || t > wave.start + wave.length) continue;
            const float s = Swell(wave, t);
            swell += s;
            // The fizz joins at 35 % of the wave, just ahead of the crest at 40 %. Overlapping
            // waves add up in both sums.
            if (t > wave.start + wave.length * 0.35) wash += s;
        }
        // Retuned every 32 frames rather than on each one, as the swell moves slowly. Squaring
        // keeps small swells dark: 0.5 gives 600, 1 gives 1650.
        if ((_frame & 31) == 0) side.body.Set(250.0f + 1400.0f * swell * swell, 0.6f);
        const float x = side.noise.Next();
        // The 0.25 keeps the water audible between waves, when swell is 0 and the fizz is silent.
        const float body = side.body.Low(x) * (0.25f + swell);
        const float fizz = side.fizz.Band(x) * wash * 0.35f;
        const float rumble = side.rumble.Process(x) * 0.8f;
        return body + fizz + rumble;
    }

    Channel _sides[2];
    std::int64_t _frame = 0;
};

// Wind in gusts: a wandering band of noise, a faint whistle riding on the strongest gusts.
class WindTexture {
public:
    explicit WindTexture(std::uint32_t seed) {
        for (int side = 0; side < 2; ++side) {
            // The phases come from a separate generator, so the gusts rise at different moments
            // left and right.
            Noise phases(seed + 31u * std::uint32_t(side));
            _sides[side].noise = Noise(seed * 3u + std::uint32_t(side));
            for (float& phase : _sides[side].phases) phase = phases.Unit();
        }
    }

    void operator()(float* left, float* right, int frames) {
        for (int n = 0; n < frames; ++n, ++_frame) {
            const float t = float(_frame) / float(kRate);
            left[n] = Side(_sides[0], t);
            right[n] = Side(_sides[1], t);
        }
    }

private:
    struct Channel {
        Noise noise;
        float phases[4]{};
        StateVariableFilter band{500, 0.9f};
        StateVariableFilter whistle{900, 14.0f};
        OnePoleLowpass rumble{110};
        // Replaced on frame 0, then held between the updates made every 64 frames.
        float gust = 0.5f;
    };

    float Side(Channel& side, float t) {
        if ((_frame & 63) == 0) {
            // Slow, unrelated swings make gusts that never quite repeat.
            const float g = 0.5f * SineTurns(0.071f * t + side.phases[0]) +
                            0.3f * SineTurns(0.13f * t + side.phases[1]) +
                            0.2f * SineTurns(0.23f * t + side.phases[2]);
            // The three weights add up to 1, so g stays within plus or minus 1 and the gust
            // between 0.1 and 1.
            side.gust = std::clamp(0.55f + 0.45f * g, 0.08f, 1.0f);
            const float wander = SineTurns(0.05f * t + side.phases[3]);
            // The exponent counts octaves: with no wander, a gust of 1 tunes the band to about 815
            // and a gust of 0.1 to about 410.
            side.band.Set(380.0f * std::exp2(1.1f * side.gust + 0.3f * wander), 0.8f);
            side.whistle.Set(760.0f * std::exp2(0.6f * side.gust + 0.2f * wander), 14.0f);
        }
        const float x = side.noise.Next();
        const float air = side.band.Band(x) * side.gust * 1.2f;
        // The cube holds the whistle back for strong gusts: at half strength it has an eighth of
        // its full level.
        const float whistle = side.whistle.Band(x) * side.gust * side.gust * side.gust * 0.5f;
        const float rumble = side.rumble.Process(x) * 0.6f * side.gust;
        return air + whistle + rumble;
    }

    Channel _sides[2];
    std::int64_t _frame = 0;
};

template <class Texture>
AudioClipPtr LoopClip(const char* name, double seconds, std::uint32_t seed) {
    const auto frames = std::int64_t(seconds * AudioClip::kSampleRate);
    // Each call builds a new Texture from the same seed, starting at frame 0, so one generator
    // never continues another's state. Copies of a single generator do share their state through
    // the pointer.
    const TextureFactory texture = [seed]() -> TextureGenerator {
        return [state = std::make_shared<Texture>(seed)](float* l, float* r, int n) {
            (*state)(l, r, n);
        };
    };
    return AudioClip::Streamed(name, 2, frames, [texture, frames] {
        return std::make_unique<LoopRenderer>(texture, 2, frames, kCrossfade, DbToGain(-3.0f));
    });
}

}  // namespace

// Started together, this 20 second loop and the 16 second wind line up again only after 80
// seconds.
AudioClipPtr MakeSeaLoop() {
    return LoopClip<SeaTexture>(audio_clips::kSea, 20.0, 7);
}
AudioClipPtr MakeWindLoop() {
    return LoopClip<WindTexture>(audio_clips::kWind, 16.0, 19);
}

}  // namespace zorvik
