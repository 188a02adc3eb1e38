/*
 * Turns float samples into a RIFF/WAVE file and back. Writing puts out a fixed header and then the
 * sample memory in one go. Reading loads the whole file and walks its chunks up to the sample
 * data, using the format fields picked up on the way. Header numbers are assembled byte by byte as
 * little-endian on any host, whereas float samples are copied as raw memory.
 */
#include "engine/audio/wav_file.h"

#include <cstdint>
#include <cstring>
#include <fstream>

namespace zorvik {

namespace {

void Put32(std::ofstream& out, std::uint32_t value) {
    const unsigned char bytes[4] = {
        static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8),
        static_cast<unsigned char>(value >> 16), static_cast<unsigned char>(value >> 24)};
    out.write(reinterpret_cast<const char*>(bytes), 4);
}

void Put16(std::ofstream& out, std::uint16_t value) {
    const unsigned char bytes[2] = {static_cast<unsigned char>(value),
                                    static_cast<unsigned char>(value >> 8)};
    out.write(reinterpret_cast<const char*>(bytes), 2);
}

std::uint32_t Get32(const unsigned char* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}
std::uint16_t Get16(const unsigned char* p) {
    return std::uint16_t(p[0] | p[1] << 8);
}

// Returns false so that a caller can report and leave in one statement; with a null error the
// message is dropped.
bool Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

}  // namespace

bool WriteWav(const std::string& path, const float* samples, std::size_t frames, int channels,
              int sampleRate, std::string* error) {
    std::ofstream out(path, std::ios::binary);
    if (!out) return Fail(error, path + ": cannot be written");
    const std::uint32_t bytes = std::uint32_t(frames * std::size_t(channels) * sizeof(float));
    out.write("RIFF", 4);
    // The 36 counts what follows this field besides the samples: 4 bytes of "WAVE", 24 of the
    // format chunk and 8 of the data chunk's header.
    Put32(out, 36 + bytes);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 3);  // IEEE float
    Put16(out, std::uint16_t(channels));
    Put32(out, std::uint32_t(sampleRate));
    // Bytes per second, then bytes per frame: stereo at 48000 gives 384000 and 8.
    Put32(out, std::uint32_t(sampleRate * channels * int(sizeof(float))));
    Put16(out, std::uint16_t(channels * int(sizeof(float))));
    Put16(out, 32);
    out.write("data", 4);
    Put32(out, bytes);
    out.write(reinterpret_cast<const char*>(samples), std::streamsize(bytes));
    if (!out) return Fail(error, path + ": writing failed");
    return true;
}

// The channels and sample rate are stored as soon as the format chunk is met, so wav may be partly
// changed when this returns false.
bool ReadWav(const std::string& path, WavData& wav, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Fail(error, path + ": cannot be read");
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), {});
    if (data.size() < 12 || std::memcmp(data.data(), "RIFF", 4) ||
        std::memcmp(data.data() + 8, "WAVE", 4))
        return Fail(error, path + ": not a WAV file");
    int format = 0, bits = 0;
    for (std::size_t at = 12; at + 8 <= data.size();) {
        const std::uint32_t size = Get32(&data[at + 4]);
        const unsigned char* body = &data[at + 8];
        if (at + 8 + size > data.size()) return Fail(error, path + ": truncated chunk");
        // Fields up to byte 15 of the body are read, hence the minimum of 16; a longer format
        // chunk is accepted and its extra bytes ignored.
        if (!std::memcmp(&data[at], "fmt ", 4) && size >= 16) {
            format = Get16(body);
            wav.channels = Get16(body + 2);
            wav.sampleRate = int(Get32(body + 4));
            bits = Get16(body + 14);
        } else if (!std::memcmp(&data[at], "data", 4)) {
            if (format == 3 && bits == 32) {
                wav.samples.resize(size / 4);
                std::memcpy(wav.samples.data(), body, wav.samples.size() * 4);
            } else if (format == 1 && bits == 16) {
                // Dividing by 32768 maps -32768 to exactly -1 and 32767 to just under 1.
                wav.samples.resize(size / 2);
                for (std::size_t i = 0; i < wav.samples.size(); ++i)
                    wav.samples[i] = float(std::int16_t(Get16(body + 2 * i))) / 32768.0f;
            } else {
                return Fail(error, path + ": only 16-bit integer and 32-bit float PCM are read");
            }
            return wav.channels > 0 || Fail(error, path + ": data before format");
        }
        // Chunks are padded to an even length that their size leaves out: a size of 5 moves on by
        // 14.
        at += 8 + size + (size & 1);
    }
    return Fail(error, path + ": no sound data");
}

}  // namespace zorvik
