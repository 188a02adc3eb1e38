#pragma once
// What the UI draws its sprites and glyphs from.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace zorvik {

// A texture the UI owns (the sprite atlas, the glyph atlas). The renderer uploads it on first use
// and again whenever `version` moves on: the changed regions alone when the texture lists them,
// else the whole of it.
//
// Its pixels come either from memory (`pixels`) or, for big textures made at build time, from
// `levels`, which hands over every mip level at upload and keeps nothing afterwards.
struct UiTexture {
    enum class Format : std::uint8_t { Rgba8, R8 };

    // One mip level handed to the renderer; the pixels live as long as `owner`.
    struct Level {
        int width = 0, height = 0;
        const std::uint8_t* pixels = nullptr;  // rows from the top
    };
    struct Levels {
        std::shared_ptr<const void> owner;
        std::vector<Level> levels;  // the full-size level first, each next one half as big
        // Told of every stretch of pixels once the GPU has it: a mapped file lets its pages go,
        // so that a texture sent over many frames is never held twice.
        std::function<void(const std::uint8_t* pixels, std::size_t bytes)> sent;
    };
    // A rectangle of `pixels` changed for `version`.
    struct Region {
        unsigned long long version = 0;
        int x = 0, y = 0, width = 0, height = 0;
    };

    int width = 0;
    int height = 0;
    Format format = Format::Rgba8;
    std::vector<std::uint8_t> pixels;  // rows from the top; RGBA premultiplied by alpha
    std::function<Levels()> levels;    // instead of `pixels`; no levels means it failed
    unsigned long long version = 1;
    bool mipmaps = false;
    // The regions changed since `wholeVersion`, oldest first; a renderer that uploaded a version
    // older than that uploads the whole texture.
    std::vector<Region> changes;
    unsigned long long wholeVersion = 1;

    bool IsEmpty() const { return width <= 0 || height <= 0 || (pixels.empty() && !levels); }
    std::size_t BytesPerPixel() const { return format == Format::Rgba8 ? 4 : 1; }
    // Records that a rectangle of `pixels` changed (a new glyph): a new version.
    void MarkChanged(int x, int y, int w, int h);
    // Records that everything changed (new size or content): a new version.
    void MarkAllChanged();
};

}  // namespace zorvik
