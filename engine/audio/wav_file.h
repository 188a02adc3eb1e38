#pragma once
// Writes and reads WAV files of float samples: how tools and tests hand sound to a person or to
// another program.

#include <string>
#include <vector>

namespace zorvik {

struct WavData {
    int channels = 0;
    int sampleRate = 0;
    std::vector<float> samples;  // interleaved
};

// Writes 32-bit float PCM. False (with a reason in `error`) when the file cannot be written.
bool WriteWav(const std::string& path, const float* samples, std::size_t frames, int channels,
              int sampleRate, std::string* error = nullptr);
// Reads 16-bit integer or 32-bit float PCM.
bool ReadWav(const std::string& path, WavData& out, std::string* error = nullptr);

}  // namespace zorvik
