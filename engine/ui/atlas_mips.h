#pragma once
// The sprite atlas as the build leaves it for the game: premultiplied RGBA with every mip level
// made ahead, in one file the game maps and hands to the GPU as it is, with nothing to decode,
// filter or keep on the way (ui_atlas.mips beside ui_atlas.png).
//
// Layout: the eight bytes "ZVKMIP01", then width, height and the number of levels as 32-bit
// little-endian integers, then the levels from the full size down, rows from the top.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/ui_texture.h"

namespace zorvik::atlas_mips {

using Pixels = std::vector<std::uint8_t>;

// Straight alpha to premultiplied, in place, rounding to nearest.
void Premultiply(Pixels& rgba);
// The levels below a premultiplied RGBA picture, each half the size of the one before (2 x 2
// averages) down to 1 x 1. The picture itself is not in the result.
std::vector<Pixels> Chain(int width, int height, const Pixels& rgba);

// Writes the file; false with the reason.
bool Write(const std::string& path, int width, int height, const Pixels& top,
           const std::vector<Pixels>& below, std::string* error);
// Maps the file and checks that it is whole and `width` x `height`: its levels, or none with
// the reason.
UiTexture::Levels Map(const std::string& path, int width, int height, std::string* error);

}  // namespace zorvik::atlas_mips
