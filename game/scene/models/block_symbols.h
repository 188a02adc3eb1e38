#pragma once
// The symbols on the top of the blocks, one shape a colour, so that colours are told apart by
// shape as well as by hue: a disc, a triangle, a square, a star, a diamond, a ring, a plus, a
// cross and two bars. Flat and a little raised, centred on the top face of a domino.

#include <array>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "game/puzzle/grid_helper.h"

namespace zorvik {

class BlockSymbols {
public:
    BlockSymbols() = delete;

    // Half the width of a symbol, in cells.
    static constexpr float kRadius = 0.33f;

    static MeshPtr For(TileColor color);
    static std::array<MeshPtr, GridHelper::kColorCount> All();
    static MaterialPtr Material();
};

}  // namespace zorvik
