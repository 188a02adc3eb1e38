/*
 * Makes the smaller levels of a premultiplied picture, stores them behind a short header, and
 * later maps that file and hands out pointers straight into it. Premultiply belongs before Chain,
 * as averaging straight colours would let the unseen colour of clear texels bleed into their
 * neighbours. The file holds no offsets: Map works out where each level starts by the same halving
 * as Chain, so the two must change together.
 */
#include "engine/ui/atlas_mips.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>

namespace zorvik::atlas_mips {

namespace {

constexpr char kMagic[8] = {'Z', 'V', 'K', 'M', 'I', 'P', '0', '1'};
// Eight bytes of magic and three 32-bit numbers make 20, the offset of the first level.
constexpr std::size_t kHeader = sizeof kMagic + 3 * 4;

std::size_t LevelBytes(int width, int height) {
    return std::size_t(width) * std::size_t(height) * 4;
}

// Shifts fix the byte order whatever the machine: 258 goes out as 2, 1, 0, 0.
void PutU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(char((v >> (8 * i)) & 0xffu));
}

std::uint32_t GetU32(const std::uint8_t* at) {
    return std::uint32_t(at[0]) | std::uint32_t(at[1]) << 8 | std::uint32_t(at[2]) << 16 |
           std::uint32_t(at[3]) << 24;
}

// A read-only mapping of a whole file, unmapped when the last level handed out is dropped.
struct Mapping {
    // mmap reports failure with this value and not with null, so it also marks a mapping that was
    // never made and must not be unmapped.
    void* data = MAP_FAILED;
    std::size_t size = 0;
    ~Mapping() {
        if (data != MAP_FAILED) munmap(data, size);
    }
};

void Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
}

}  // namespace

void Premultiply(Pixels& rgba) {
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
        const unsigned a = rgba[i + 3];
        // The 127 rounds to nearest: 200 at alpha 200 is (40000 + 127) / 255 = 157, where plain
        // division gives 156. Alpha 255 leaves the colour as it was.
        for (std::size_t c = 0; c < 3; ++c)
            rgba[i + c] = std::uint8_t((unsigned(rgba[i + c]) * a + 127) / 255);
    }
}

std::vector<Pixels> Chain(int width, int height, const Pixels& rgba) {
    std::vector<Pixels> levels;
    const Pixels* above = &rgba;
    int w = width, h = height;
    while (w > 1 || h > 1) {
        const int nw = std::max(1, w / 2), nh = std::max(1, h / 2);
        Pixels next(LevelBytes(nw, nh));
        for (int y = 0; y < nh; ++y)
            for (int x = 0; x < nw; ++x) {
                // The 2 x 2 block above (a single row or column at a 1-pixel edge).
                const int x0 = std::min(2 * x, w - 1), x1 = std::min(2 * x + 1, w - 1);
                const int y0 = std::min(2 * y, h - 1), y1 = std::min(2 * y + 1, h - 1);
                for (int c = 0; c < 4; ++c) {
                    auto at = [&](int px, int py) {
                        return unsigned(
                            (*above)[(std::size_t(py) * std::size_t(w) + std::size_t(px)) * 4 +
                                     std::size_t(c)]);
                    };
                    // At a 1-pixel edge the clamped coordinates name the same texel twice, so
                    // there are four samples in every case and the divisor stays 4.
                    const unsigned sum = at(x0, y0) + at(x1, y0) + at(x0, y1) + at(x1, y1);
                    next[(std::size_t(y) * std::size_t(nw) + std::size_t(x)) * 4 + std::size_t(c)] =
                        std::uint8_t((sum + 2) / 4);
                }
            }
        levels.push_back(std::move(next));
        // Set again after each push, which may move the vector's elements.
        above = &levels.back();
        w = nw;
        h = nh;
    }
    return levels;
}

bool Write(const std::string& path, int width, int height, const Pixels& top,
           const std::vector<Pixels>& below, std::string* error) {
    std::string header(kMagic, sizeof kMagic);
    PutU32(header, std::uint32_t(width));
    PutU32(header, std::uint32_t(height));
    // The count includes the top picture, which is not in `below`.
    PutU32(header, std::uint32_t(below.size() + 1));
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(header.data(), std::streamsize(header.size()));
    file.write(reinterpret_cast<const char*>(top.data()), std::streamsize(top.size()));
    for (const Pixels& level : below)
        file.write(reinterpret_cast<const char*>(level.data()), std::streamsize(level.size()));
    file.close();
    // Tested after the close, so a failed open, write or final flush all show in the one stream
    // state.
    if (!file) Fail(error, path + ": cannot be written");
    return bool(file);
}

namespace {

// The whole pages inside a stretch of the mapping leave the process's memory; they are read from
// the file again if anything touches them later.
void LetGo(const std::uint8_t* pixels, std::size_t bytes) {
#if !defined(__EMSCRIPTEN__)
    const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    // Rounded inwards, as the pages at either end may also hold the header or a neighbouring
    // level. With 4096-byte pages, bytes 20 to 10020 of the file release only 4096 to 8192.
    const std::uintptr_t from = (std::uintptr_t(pixels) + page - 1) / page * page;
    const std::uintptr_t to = (std::uintptr_t(pixels) + bytes) / page * page;
    if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
#else
    (void)pixels;
    (void)bytes;
#endif
}

}  // namespace

UiTexture::Levels Map(const std::string& path, int width, int height, std::string* error) {
    UiTexture::Levels result;
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        Fail(error, path + ": cannot be read");
        return result;
    }
    struct stat info {};
    auto mapping = std::make_shared<Mapping>();
    // An empty file cannot be mapped; it keeps MAP_FAILED and is reported below.
    if (fstat(fd, &info) == 0 && info.st_size > 0) {
        mapping->size = std::size_t(info.st_size);
        mapping->data = mmap(nullptr, mapping->size, PROT_READ, MAP_PRIVATE, fd, 0);
    }
    // A mapping outlives its descriptor, so this is right for success and failure alike.
    close(fd);
    if (mapping->data == MAP_FAILED) {
        Fail(error, path + ": cannot be mapped");
        return result;
    }
    const auto* bytes = static_cast<const std::uint8_t*>(mapping->data);
    // The size is tested first, so the header is not read past the end of a short file.
    if (mapping->size < kHeader || std::memcmp(bytes, kMagic, sizeof kMagic) != 0) {
        Fail(error, path + ": not a mip file of this game");
        return result;
    }
    const std::uint32_t w = GetU32(bytes + 8), h = GetU32(bytes + 12), count = GetU32(bytes + 16);
    // Even the largest int halves down to 1 in 31 levels, so a full chain stays within the limit.
    if (int(w) != width || int(h) != height || count == 0 || count > 32) {
        Fail(error, path + ": made for another atlas (" + std::to_string(w) + " x " +
                        std::to_string(h) + ")");
        return result;
    }
    std::size_t offset = kHeader;
    int lw = width, lh = height;
    std::vector<UiTexture::Level> levels;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t size = LevelBytes(lw, lh);
        if (offset + size > mapping->size) {
            Fail(error, path + ": cut short");
            return result;
        }
        levels.push_back({lw, lh, bytes + offset});
        offset += size;
        lw = std::max(1, lw / 2);
        lh = std::max(1, lh / 2);
    }
    result.levels = std::move(levels);
    // The levels point into the mapping, so the result has to own it. On the early returns the
    // local pointer is the last owner and unmaps the file.
    result.owner = std::move(mapping);
    result.sent = LetGo;
    return result;
}

}  // namespace zorvik::atlas_mips
