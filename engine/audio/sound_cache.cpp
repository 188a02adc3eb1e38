/*
 * Stores rendered clips as files of a fixed header followed by raw samples, and reads them back
 * only if every check passes. Key hashes what a clip is made from, PathFor turns name and key into
 * a file name, and Save and Load move a whole ClipBuffer. The header, digest and temporary-name
 * helpers are shared with code that handles a file in pieces, so both ways must give the same
 * bytes. A new file is written under a temporary name and renamed, and only then are files under
 * the clip's other keys removed.
 */
#include "engine/audio/sound_cache.h"

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

namespace zorvik::sound_cache {

namespace {

namespace fs = std::filesystem;

constexpr char kMagic[8] = {'Z', 'V', 'K', 'P', 'C', 'M', '0', '1'};

// The result can be passed back in as `hash`, so digesting a clip chunk by chunk gives the same
// value as digesting it in one go, provided the order of the bytes is the same.
std::uint64_t Fnv(const void* data, std::size_t size, std::uint64_t hash = kDigestStart) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
    return hash;
}

// Clip names become file names: letters, digits, '-' and '_' stay, anything else is '_'.
std::string FileStem(const std::string& clipName) {
    std::string stem = clipName.empty() ? "clip" : clipName;
    for (char& c : stem) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!plain) c = '_';
    }
    return stem;
}

// Fills from the right, four bits a digit, and keeps leading zeros: 0x2f gives fourteen zeros and
// then "2f". RemoveOtherKeys relies on this fixed width.
std::string Hex(std::uint64_t v) {
    static const char* digits = "0123456789abcdef";
    std::string out(16, '0');
    for (int i = 15; i >= 0; --i, v >>= 4) out[std::size_t(i)] = digits[v & 0xf];
    return out;
}

bool Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

}  // namespace

std::uint64_t Digest(const void* data, std::size_t size, std::uint64_t running) {
    return Fnv(data, size, running);
}

Header MakeHeader(std::uint64_t key, int channels, int sampleRate, std::int64_t frames,
                  std::uint64_t digest) {
    Header header{};
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    header.key = key;
    header.channels = std::uint32_t(channels);
    header.rate = std::uint32_t(sampleRate);
    header.frames = std::uint64_t(frames);
    header.digest = digest;
    return header;
}

bool Describes(const Header& header, std::uint64_t key, int channels, int sampleRate,
               std::int64_t frames) {
    return std::memcmp(header.magic, kMagic, sizeof kMagic) == 0 && header.key == key &&
           int(header.channels) == channels && int(header.rate) == sampleRate &&
           std::int64_t(header.frames) == frames;
}

std::string TemporaryPath(const std::string& path) {
    // The process id keeps two running copies from writing to the same temporary file. Being in
    // the same directory as the target, the file can be renamed without crossing file systems.
    // RemoveUnfinished recognises the ".pcm." and ".tmp" in the name, so the two must change
    // together.
    return path + "." + std::to_string(getpid()) + ".tmp";
}

void RemoveUnfinished(const std::string& directory) {
    std::error_code ec;
    // Collected first and removed afterwards, so the directory does not change under the iterator.
    std::vector<fs::path> unfinished;
    for (const auto& entry : fs::directory_iterator(directory, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.ends_with(".tmp") && name.find(".pcm.") != std::string::npos)
            unfinished.push_back(entry.path());
    }
    for (const fs::path& path : unfinished) fs::remove(path, ec);
}

void RemoveOtherKeys(const std::string& path) {
    const fs::path target(path);
    const std::string name = target.filename().string();
    // Everything up to the last '-', which is the one before the key, as hex digits contain none.
    // For "wind-" plus a key, "wind-low-" plus a key shares the prefix but is longer, so the size
    // test below spares it.
    const std::string prefix = name.substr(0, name.rfind('-') + 1);
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(target.parent_path(), ec)) {
        const std::string other = entry.path().filename().string();
        if (other != name && other.size() == name.size() && other.rfind(prefix, 0) == 0 &&
            other.ends_with(".pcm"))
            fs::remove(entry.path(), ec);
    }
}

std::uint64_t Key(const std::string& recipe, const std::string& clipName, int channels,
                  std::int64_t frames, int sampleRate) {
    std::uint64_t hash = Fnv(kMagic, sizeof kMagic);
    hash = Fnv(recipe.data(), recipe.size(), hash);
    // The separator keeps the recipe's end and the name's start apart: "ab" with "c" must not hash
    // like "a" with "bc".
    hash = Fnv("\n", 1, hash);
    hash = Fnv(clipName.data(), clipName.size(), hash);
    // Widened to one type, so that the bytes hashed have no gaps between them.
    const std::int64_t numbers[3] = {channels, frames, sampleRate};
    return Fnv(numbers, sizeof numbers, hash);
}

std::string PathFor(const std::string& directory, const std::string& clipName, std::uint64_t key) {
    return (fs::path(directory) / (FileStem(clipName) + "-" + Hex(key) + ".pcm")).string();
}

// The samples are read straight into `buffer` before the digest can be checked, so after a false
// return it may hold part of a rejected file. Publish comes last and is reached only when every
// check has passed.
bool Load(const std::string& path, std::uint64_t key, int sampleRate, ClipBuffer& buffer) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    Header header{};
    if (!file.read(reinterpret_cast<char*>(&header), sizeof header)) return false;
    if (!Describes(header, key, buffer.Channels(), sampleRate, buffer.Frames())) return false;
    const std::streamsize bytes = std::streamsize(buffer.Bytes());
    if (!file.read(reinterpret_cast<char*>(buffer.MutableSamples()), bytes)) return false;
    // Exactly that much: a longer file is some other thing with our name.
    if (file.peek() != std::char_traits<char>::eof()) return false;
    if (Fnv(buffer.Samples(), buffer.Bytes()) != header.digest) return false;
    buffer.Publish(buffer.Frames());
    return true;
}

bool Save(const std::string& path, std::uint64_t key, int sampleRate, const ClipBuffer& buffer,
          std::string* error) {
    if (!buffer.IsComplete()) return Fail(error, path + ": the clip is not rendered yet");
    const fs::path target(path);
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    const Header header = MakeHeader(key, buffer.Channels(), sampleRate, buffer.Frames(),
                                     Fnv(buffer.Samples(), buffer.Bytes()));
    const fs::path temporary(TemporaryPath(path));
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(&header), sizeof header);
        file.write(reinterpret_cast<const char*>(buffer.Samples()),
                   std::streamsize(buffer.Bytes()));
        // Closed by hand because the last buffered bytes are written here. Stream errors stick, so
        // the one test below covers opening, both writes and the close.
        file.close();
        if (!file) {
            fs::remove(temporary, ec);
            return Fail(error, temporary.string() + ": cannot be written");
        }
    }
    // The target name goes straight from the old file, if any, to the finished one, so a
    // half-written file is never seen under it.
    fs::rename(temporary, target, ec);
    if (ec) {
        fs::remove(temporary, ec);
        return Fail(error, path + ": cannot be put in place");
    }
    RemoveOtherKeys(path);
    return true;
}

}  // namespace zorvik::sound_cache
