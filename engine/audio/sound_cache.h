#pragma once
// Synthesised clips kept on disk, so that a second start plays them without synthesising again.
// A clip's file is named by the clip and a key made from everything its samples follow from (the
// recipe: a digest of the synthesiser's and the sound library's sources, which the build makes;
// the clip's length, channels and rate). A change to any of them makes a new key, and the file of
// the old one is removed when the new one is written. A file that is cut short, damaged or of
// another size is ignored and rendered anew.
//
// Layout: "ZVKPCM01", the key (64 bits), channels (32), frames (64), rate (32), a digest of the
// samples (64), then the 16-bit samples, all little-endian as the machine writes them.

#include <cstdint>
#include <string>

#include "engine/audio/clip_buffer.h"

namespace zorvik::sound_cache {

std::uint64_t Key(const std::string& recipe, const std::string& clipName, int channels,
                  std::int64_t frames, int sampleRate);
// The file of that clip and key in `directory`.
std::string PathFor(const std::string& directory, const std::string& clipName, std::uint64_t key);

// Fills `buffer` (made for the clip's channels and frames) from the file and publishes it whole;
// false when there is no such file or it does not hold exactly this clip, whole and undamaged.
bool Load(const std::string& path, std::uint64_t key, int sampleRate, ClipBuffer& buffer);
// Writes the complete buffer (to a temporary file, then renamed into place) and removes the
// clip's files of other keys. False, with the reason, when it cannot.
bool Save(const std::string& path, std::uint64_t key, int sampleRate, const ClipBuffer& buffer,
          std::string* error = nullptr);

// The pieces of the format, for files written and read a piece at a time.
struct Header {
    char magic[8];
    std::uint64_t key;
    std::uint32_t channels;
    std::uint32_t rate;
    std::uint64_t frames;
    std::uint64_t digest;
};
inline constexpr std::uint64_t kDigestStart = 1469598103934665603ull;
// The digest of `size` more bytes after `running`.
std::uint64_t Digest(const void* data, std::size_t size, std::uint64_t running = kDigestStart);
Header MakeHeader(std::uint64_t key, int channels, int sampleRate, std::int64_t frames,
                  std::uint64_t digest);
// The header is of this format and of exactly that clip (the digest aside).
bool Describes(const Header& header, std::uint64_t key, int channels, int sampleRate,
               std::int64_t frames);
// Where a file is written before it is renamed into place.
std::string TemporaryPath(const std::string& path);
// Removes the files of the same clip under other keys: they were made from other recipes.
void RemoveOtherKeys(const std::string& path);
// Removes what earlier runs left half written in `directory` (a run that ended, or was killed,
// while it was synthesising). Only for the game that holds the data folder: another running copy
// could still be writing them.
void RemoveUnfinished(const std::string& directory);

}  // namespace zorvik::sound_cache
