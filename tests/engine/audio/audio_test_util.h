#pragma once
// Clips with known content and measurements of what the mixer made of them.

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"

namespace zorvik::audio_test {

inline constexpr int kRate = AudioMixer::kSampleRate;
// One step of the 16-bit samples clips are kept in: the finest difference a mix can show.
inline constexpr float kStep = 1.0f / ClipBuffer::kFullScale;

// A mono (or stereo: left `value`, right -`value`) clip holding one value throughout.
inline AudioClipPtr Constant(float value, double seconds, int channels = 1) {
    const auto frames = std::size_t(seconds * kRate);
    std::vector<float> samples(frames * std::size_t(channels), value);
    if (channels == 2)
        for (std::size_t i = 1; i < samples.size(); i += 2) samples[i] = -value;
    return AudioClip::FromSamples("constant", channels, std::move(samples));
}

inline AudioClipPtr Sine(double hz, double seconds, float amplitude = 0.5f, int rate = kRate) {
    const auto frames = std::size_t(std::llround(seconds * rate));
    std::vector<float> samples(frames);
    for (std::size_t i = 0; i < frames; ++i)
        samples[i] = amplitude * float(std::sin(2 * std::numbers::pi * hz * double(i) / rate));
    return AudioClip::FromSamples("sine", 1, std::move(samples), rate);
}

// Stereo frames pulled from the mixer.
struct Recording {
    std::vector<float> samples;

    std::size_t Frames() const { return samples.size() / 2; }
    float Left(std::size_t frame) const { return samples[2 * frame]; }
    float Right(std::size_t frame) const { return samples[2 * frame + 1]; }
    std::vector<float> LeftChannel(std::size_t from = 0, std::size_t to = SIZE_MAX) const {
        std::vector<float> left;
        for (std::size_t i = from; i < std::min(to, Frames()); ++i) left.push_back(Left(i));
        return left;
    }
    float Peak(std::size_t from = 0, std::size_t to = SIZE_MAX) const {
        float peak = 0;
        for (std::size_t i = from; i < std::min(to, Frames()); ++i)
            peak = std::max({peak, std::abs(Left(i)), std::abs(Right(i))});
        return peak;
    }
};

inline Recording Pull(AudioMixer& mixer, std::size_t frames, int block = 512) {
    Recording recording;
    recording.samples.resize(frames * 2);
    for (std::size_t at = 0; at < frames; at += std::size_t(block)) {
        const int count = int(std::min<std::size_t>(std::size_t(block), frames - at));
        mixer.Mix(recording.samples.data() + at * 2, count);
    }
    return recording;
}

// Frequency from the rising zero crossings, interpolated between samples.
inline double ZeroCrossingHz(const std::vector<float>& signal, int rate = kRate) {
    std::vector<double> crossings;
    for (std::size_t i = 1; i < signal.size(); ++i) {
        if (signal[i - 1] < 0 && signal[i] >= 0) {
            const double t = double(signal[i - 1]) / double(signal[i - 1] - signal[i]);
            crossings.push_back(double(i - 1) + t);
        }
    }
    if (crossings.size() < 2) return 0;
    return double(crossings.size() - 1) * rate / (crossings.back() - crossings.front());
}

// The largest step between neighbouring samples: a click shows up as a jump far above what the
// signal's own slope allows.
inline float LargestStep(const std::vector<float>& signal) {
    float largest = 0;
    for (std::size_t i = 1; i < signal.size(); ++i)
        largest = std::max(largest, std::abs(signal[i] - signal[i - 1]));
    return largest;
}

}  // namespace zorvik::audio_test
