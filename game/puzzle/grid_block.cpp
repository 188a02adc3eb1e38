/*
 * Copies a block for level loading and undo, and averages its cells.
 */
#include "game/puzzle/grid_controller.h"

namespace zorvik {

GridController::GridBlock::GridBlock(const GridBlock& other)
    : std::enable_shared_from_this<GridBlock>(),
      type(other.type),
      tileColor(other.tileColor),
      gameBlock(other.gameBlock),
      isConnected(other.isConnected),
      isConnector(other.isConnector),
      connectedBlockPos(other.connectedBlockPos),
      isBoxed(other.isBoxed),
      isSpawned(other.isSpawned),
      spawnerBlock(other.spawnerBlock) {
    tiles.reserve(other.tiles.size());
    // The new tiles name the copy as their parent, not the block they came from.
    for (const GridTile& tile : other.tiles) tiles.push_back(GridTile{this, tile.position});
    if (other.type == BlockType::Spawner) {
        spawnPos1 = other.spawnPos1;
        spawnPos2 = other.spawnPos2;
        spawnList = other.spawnList;
    }
}

// Cells (0, 0, 0) and (0, 0, 1) give (0, 0, 0.5); a block without tiles gives zero.
Vec3 GridController::GridBlock::GetPivotPosition() const {
    Vec3 sum{0, 0, 0};
    if (tiles.empty()) return sum;
    for (const GridTile& tile : tiles) sum += tile.position.ToVec3();
    return sum / float(tiles.size());
}

}  // namespace zorvik
