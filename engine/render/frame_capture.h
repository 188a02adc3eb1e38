#pragma once
// Reads back what was drawn to the screen this frame (after the 3D and UI passes, before the swap)
// and writes it as PNG: how `--screenshot` and the tests look at a frame.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/math.h"

namespace zorvik {

struct FrameImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // rows from the top, 4 bytes a pixel

    bool IsEmpty() const { return width <= 0 || height <= 0; }
    // The pixel at screen point (x, y), counted from the bottom left as screen points are.
    Rgba At(int x, int y) const;
};

class FrameCapture {
public:
    // The current framebuffer's pixels (the screen by default).
    static FrameImage Read(int width, int height);
    // Reads the screen at the current Screen size.
    static FrameImage ReadScreen();
    // Writes `image` as PNG; false with the reason when the file cannot be written.
    static bool SavePng(const FrameImage& image, const std::string& path, std::string* error = nullptr);
    static bool SaveScreen(const std::string& path, std::string* error = nullptr);
};

}  // namespace zorvik
