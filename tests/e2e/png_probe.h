#pragma once
// Reads a PNG the game wrote and answers questions about its colours.

#include <string>
#include <vector>

#include "engine/math/math.h"

namespace zorvik::e2e {

class PngProbe {
public:
    explicit PngProbe(const std::string& path);
    bool IsLoaded() const { return _width > 0; }
    int Width() const { return _width; }
    int Height() const { return _height; }
    // x, y as fractions of the width and height from the top left.
    Rgba At(float x, float y) const;
    // The mean colour of the box between two such points.
    Rgba Mean(float x0, float y0, float x1, float y1) const;
    // How many different colours (quantised to 4 bits a channel) the picture holds.
    int DistinctColors() const;
    // Share of pixels close to `color` (each channel within `tolerance`).
    float ShareNear(const Rgba& color, float tolerance) const;
    // The same within the box between two points given as fractions from the top left.
    float ShareNear(const Rgba& color, float tolerance, float x0, float y0, float x1,
                    float y1) const;
    // Share of pixels that differ from the same pixel of `other` by more than `tolerance` in any
    // channel; 1 when the pictures are not of one size.
    float ShareDifferent(const PngProbe& other, float tolerance) const;
    // The full-height strip of `width` pixels starting `x` pixels from the left, as a picture of
    // its own.
    PngProbe Strip(int x, int width) const;

private:
    PngProbe() = default;

    int _width = 0, _height = 0;
    std::vector<unsigned char> _rgba;
};

}  // namespace zorvik::e2e
