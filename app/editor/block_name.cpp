/*
 * Puts blocks and cells into words, with CellName printing through Int3's stream operator.
 */
#include "app/editor/block_name.h"

#include <sstream>

#include "game/puzzle/grid_helper.h"

namespace zorvik {

std::string CellName(Int3 cell) {
    std::ostringstream out;
    out << cell;
    return out.str();
}

std::string BlockName(const GridBlock& block) {
    // A block without tiles has no first cell, so its name stops after the kind, as in "the
    // spawner".
    const std::string at = block.tiles.empty() ? "" : " at " + CellName(block.tiles[0].position);
    switch (block.type) {
        case BlockType::Spawner:
            return "the spawner" + at;
        case BlockType::Static:
            return "the static block" + at;
        case BlockType::Playable:
            break;
    }
    return "the " + std::string(GridHelper::TileColorName(block.tileColor)) + " block" + at;
}

}  // namespace zorvik
