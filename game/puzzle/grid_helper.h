#pragma once
// Cell addressing and colour helpers shared by the whole puzzle.

#include <array>
#include <optional>
#include <string_view>

#include "engine/math/math.h"
#include "game/puzzle/grid_controller.h"

namespace zorvik {

class GridHelper {
public:
    GridHelper() = delete;

    static constexpr int kColorCount = 9;

    // z varies fastest, then x, then y: each layer is one run of x * z cells.
    static int PosToGridIndex(int x, int y, int z, Int3 resolution) {
        return (y * resolution.x + x) * resolution.z + z;
    }
    static int PosToGridIndex(Int3 pos, Int3 resolution) {
        return PosToGridIndex(pos.x, pos.y, pos.z, resolution);
    }
    static bool IsInside(Int3 pos, Int3 resolution) {
        return pos.x >= 0 && pos.y >= 0 && pos.z >= 0 && pos.x < resolution.x &&
               pos.y < resolution.y && pos.z < resolution.z;
    }

    // The tile colours; an unknown value gives opaque black.
    static Rgba TileColorToColor(TileColor tileColor);
    // A colour set of the player's choosing in place of the standard one, in TileColor order.
    // Models made from now on take it; the ones already made are repainted by whoever sets it.
    static void SetTileColors(const std::array<Rgba, kColorCount>& colors);
    static void ResetTileColors();
    static Rgba DefaultTileColor(TileColor tileColor);

    // Names as designers write them in stage files ("Green" ... "DarkGray").
    static std::string_view TileColorName(TileColor tileColor);
    static std::optional<TileColor> ParseTileColor(std::string_view name);
    static std::string_view BlockTypeName(BlockType type);
    static std::optional<BlockType> ParseBlockType(std::string_view name);
};

}  // namespace zorvik
