#pragma once
// The materials of the blocks: glossy for a block that can leave, matt and shaded down for one that
// cannot, and the white rim drawn around a block that can leave. The block model copies the base it
// needs and gives the copy the tile colour.

#include "engine/render/material.h"
#include "game/puzzle/grid_controller.h"

namespace zorvik {

class BlockLooks {
public:
    BlockLooks() = delete;

    static MaterialPtr Movable();
    static MaterialPtr Unmovable();
    static MaterialPtr Outline();
    // The parts that keep their own colours.
    static MaterialPtr Static();
    static MaterialPtr Spawner();
    static MaterialPtr Crate();
    static MaterialPtr Link();

    // A copy of `base` in the tile colour, as the block model makes it.
    static MaterialPtr Tinted(const MaterialPtr& base, TileColor color);
};

}  // namespace zorvik
