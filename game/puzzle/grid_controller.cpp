/*
 * Holds the level as blocks on a box of cells and applies the rules for taking them out. Two
 * arrays with one entry per cell, gridFill and gridTiles, mirror the list gridBlocks, and the
 * three change together in AddGridBlockToGrid, RemoveGridBlock and CreateNewGrid. LoadLevelData
 * fills the data, and CreateGameBlocks then builds the models and starts the spawners. A taken
 * block comes in through RemoveGridBlock, which opens boxes, records the step for undo and asks
 * for the next spawned block; Revert plays that step back.
 */
#include "game/puzzle/grid_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/tween/tween.h"
#include "game/core/event_manager.h"
#include "game/puzzle/game_block.h"
#include "game/puzzle/grid_helper.h"
#include "game/puzzle/grid_level_data.h"

namespace zorvik {

namespace {

// The six neighbours of a cell, in the order boxes are looked at.
constexpr Int3 kNeighbourSteps[6] = {{1, 0, 0},  {-1, 0, 0}, {0, 1, 0},
                                     {0, -1, 0}, {0, 0, 1},  {0, 0, -1}};

constexpr float kSpawnModelDelay = 0.3f;
constexpr float kPopInTime = 0.3f;

// d turned by -90 degrees about the vertical axis: (dx, dy, dz) -> (-dz, dy, dx).
Int3 TurnSideways(Int3 d) {
    return {-d.z, d.y, d.x};
}

}  // namespace

// The dock listens to the same undo event. Neither side relies on the other having run first: the
// dock works from its own snapshot, and Revert puts back a copy with its own model.
void GridController::Awake() {
    EventManager::UndoPowerUsed.Subscribe(this, &GridController::Revert);
    EventManager::ShufflePowerUsed.Subscribe(this, &GridController::Shuffle);
}

void GridController::OnDestroy() {
    EventManager::UndoPowerUsed.Unsubscribe(this, &GridController::Revert);
    EventManager::ShufflePowerUsed.Unsubscribe(this, &GridController::Shuffle);
}

int GridController::CellIndex(Int3 position) const {
    return GridHelper::PosToGridIndex(position, resolution);
}

// ---- grid model ----

void GridController::CreateNewGrid(Int3 newResolution) {
    resolution = newResolution;
    // A negative side counts as zero, which gives an empty grid.
    const std::size_t cells = std::size_t(std::max(0, resolution.x) * std::max(0, resolution.y) *
                                          std::max(0, resolution.z));
    gridFill.assign(cells, false);
    gridTiles.assign(cells, nullptr);
    // Must run before the list is cleared, because it finds the models through the blocks in that
    // list.
    HideGameBlocks();
    gridBlocks.clear();
}

// All or nothing: the cells are checked before the first one is written, so a refused block leaves
// the grid untouched. Null means it was refused.
GridBlockPtr GridController::AddGridBlockToGrid(GridBlockPtr gridBlock) {
    if (!gridBlock) return nullptr;
    // A cell outside the box would land on some other cell of the arrays.
    for (const GridTile& tile : gridBlock->tiles)
        if (!GridHelper::IsInside(tile.position, resolution) ||
            gridFill[std::size_t(CellIndex(tile.position))])
            return nullptr;
    for (GridTile& tile : gridBlock->tiles) {
        const std::size_t index = std::size_t(CellIndex(tile.position));
        gridFill[index] = true;
        // The grid keeps the address of the tile inside the block's own vector, so that vector
        // must not grow or be replaced while the block is in the grid.
        gridTiles[index] = &tile;
        tile.parent = gridBlock.get();
    }
    gridBlocks.push_back(gridBlock);
    return gridBlock;
}

// Builds the block without entering it in the grid; the callers set its kind first and then add
// it.
GridBlockPtr GridController::CreateGridBlock(const std::vector<Int3>& tilePositions) const {
    auto block = std::make_shared<GridBlock>();
    block->tiles.reserve(tilePositions.size());
    for (const Int3& position : tilePositions)
        block->tiles.push_back(GridTile{block.get(), position});
    return block;
}

// The colour comes from the argument, but the box comes from the member boxed. That holds for
// blocks made by a spawner as well, since they pass through here.
GridBlockPtr GridController::AddPlayableGridBlock(TileColor color,
                                                  const std::vector<Int3>& tilePositions) {
    GridBlockPtr block = CreateGridBlock(tilePositions);
    block->type = BlockType::Playable;
    block->tileColor = color;
    block->isBoxed = boxed;
    return AddGridBlockToGrid(block);
}

GridBlockPtr GridController::AddStaticGridBlock(Int3 tilePosition) {
    GridBlockPtr block = CreateGridBlock({tilePosition});
    block->type = BlockType::Static;
    block->tileColor = tileColor;
    block->isBoxed = boxed;
    return AddGridBlockToGrid(block);
}

GridBlockPtr GridController::AddSpawnerGridBlock(const std::vector<Int3>& tilePositions) {
    // The two cells give the direction from which the spawn cells are worked out.
    if (tilePositions.size() != 2) return nullptr;
    GridBlockPtr block = CreateGridBlock(tilePositions);
    block->type = BlockType::Spawner;
    block->isBoxed = boxed;
    // The spawn cells lie beside the spawner, parallel to it. Cells (2, 0, 0) and (2, 0, 1) give d
    // = (0, 0, 1), which turns to (-1, 0, 0), so the block appears on (1, 0, 0) and (1, 0, 1).
    const Int3 d = tilePositions[1] - tilePositions[0];
    block->spawnPos1 = tilePositions[0] + TurnSideways(d);
    block->spawnPos2 = block->spawnPos1 + d;
    block->spawnList = spawnList;
    return AddGridBlockToGrid(block);
}

void GridController::ConnectGridBlocksIfPossible(const GridBlockPtr& block1,
                                                 const GridBlockPtr& block2) {
    if (!block1 || !block2 || block1 == block2) return;
    if (block1->isConnected || block2->isConnected) return;
    if (block1->tiles.empty() || block2->tiles.empty()) return;
    const auto index1 =
        std::find(gridBlocks.begin(), gridBlocks.end(), block1) - gridBlocks.begin();
    const auto index2 =
        std::find(gridBlocks.begin(), gridBlocks.end(), block2) - gridBlocks.begin();
    // Each block remembers the other's first cell and not a pointer, so the pair still finds
    // itself after LoadLevelData has copied both blocks. The one later in the list becomes the
    // connector, so the link is drawn once.
    block1->isConnected = true;
    block1->isConnector = index2 < index1;
    block1->connectedBlockPos = block2->tiles[0].position;
    block2->isConnected = true;
    block2->isConnector = index2 >= index1;
    block2->connectedBlockPos = block1->tiles[0].position;
}

// Rebuilds both cell arrays from the list. The list is copied first because CreateNewGrid empties
// it; the models are destroyed on the way and have to be created again.
void GridController::ResetGridReferences() {
    const std::vector<GridBlockPtr> blocks = gridBlocks;
    CreateNewGrid(resolution);
    for (const GridBlockPtr& block : blocks) AddGridBlockToGrid(block);
}

// Works on copies, so that opened boxes, shuffled colours and shortened spawn lists do not reach
// the level data. It makes no models.
void GridController::LoadLevelData() {
    if (!levelData) return;
    CreateNewGrid(levelData->resolution);
    for (const GridBlockPtr& authored : levelData->gridBlocks)
        if (authored) AddGridBlockToGrid(std::make_shared<GridBlock>(*authored));
}

GridController::GridBlock* GridController::BlockAt(Int3 position) const {
    // Outside the box there is nothing: a stray cell would read some other cell or past the array.
    if (!GridHelper::IsInside(position, resolution)) return nullptr;
    const GridTile* tile = gridTiles[std::size_t(CellIndex(position))];
    return tile ? tile->parent : nullptr;
}

GridBlockPtr GridController::GetBlockAtPosition(Int3 position) const {
    GridBlock* block = BlockAt(position);
    return block ? block->shared_from_this() : nullptr;
}

// A cell outside the box counts as empty, which lets the neighbour search step over the edge.
bool GridController::IsPositionFilled(Int3 position) const {
    if (!GridHelper::IsInside(position, resolution)) return false;
    return gridFill[std::size_t(CellIndex(position))];
}

int GridController::CountPlayableBlocks() const {
    return int(std::count_if(gridBlocks.begin(), gridBlocks.end(), [](const GridBlockPtr& block) {
        return block->type == BlockType::Playable;
    }));
}

// ---- rules ----

bool GridController::CanMoveOut(const GridTile& gridTile) const {
    // Blocks leave straight up, so each cell above in the same column must be empty. In a grid
    // four high a tile at y = 1 checks 2 and 3, and one in the top layer is free without a check.
    const Int3 p = gridTile.position;
    for (int y = p.y + 1; y < resolution.y; ++y)
        if (gridFill[std::size_t(GridHelper::PosToGridIndex(p.x, y, p.z, resolution))])
            return false;
    return true;
}

bool GridController::CanTilesMoveOut(const GridBlock& block) const {
    for (const GridTile& tile : block.tiles)
        if (!CanMoveOut(tile)) return false;
    return true;
}

// A pair moves when the tiles of both blocks are free. A partner that cannot be found does not
// hold the block back.
bool GridController::CanMoveOut(const GridBlock& gridBlock) const {
    if (!CanTilesMoveOut(gridBlock)) return false;
    if (!gridBlock.isConnected) return true;
    if (!GridHelper::IsInside(gridBlock.connectedBlockPos, resolution)) return true;
    const GridBlock* partner = BlockAt(gridBlock.connectedBlockPos);
    return !partner || CanTilesMoveOut(*partner);
}

// With isGameAction false the block is just taken out: no boxes open, nothing is spawned and the
// undo record stays as it is. Revert uses this for a spawned block it takes back.
void GridController::RemoveGridBlock(GridBlockPtr gridBlock, bool isGameAction) {
    if (!gridBlock) return;
    for (GridTile& tile : gridBlock->tiles) {
        const std::size_t index = std::size_t(CellIndex(tile.position));
        // Only cells this block really holds: a block removed twice must not free a neighbour's.
        if (gridTiles[index] != &tile) continue;
        gridFill[index] = false;
        gridTiles[index] = nullptr;
    }
    const auto found = std::find(gridBlocks.begin(), gridBlocks.end(), gridBlock);
    // A block no longer in the list stops here, so removing it twice opens no boxes and spawns
    // nothing.
    if (found == gridBlocks.end()) return;
    gridBlocks.erase(found);
    if (!isGameAction) return;
    // The partner of a pair is pulled out with it, boxed or not; in the dock it shows its colour.
    if (gridBlock->isBoxed) {
        gridBlock->isBoxed = false;
        if (GameBlock* model = gridBlock->gameBlock.Get()) model->HideBox();
    }
    // Runs after the block's own cells are freed and before the successor appears, so the search
    // meets neither of them and a boxed successor stays closed.
    OpenNeighboringBoxIfNeeded(*gridBlock);
    _lastRemovedBlock = gridBlock;
    // Cleared before the spawn, which sets it again if a block appears. It thus belongs to the
    // removal just recorded, and stays null when the queue was empty.
    _lastSpawnedBlock = nullptr;
    if (gridBlock->isSpawned && gridBlock->spawnerBlock)
        SpawnNewBlockIfNeeded(gridBlock->spawnerBlock);
}

void GridController::OpenNeighboringBoxIfNeeded(const GridBlock& gridBlock) {
    for (const GridTile& tile : gridBlock.tiles)
        for (const Int3& step : kNeighbourSteps) HideBoxOnPositionIfNeeded(tile.position + step);
}

// Clearing the flag first means that a box touching several of the removed tiles opens once.
void GridController::HideBoxOnPositionIfNeeded(Int3 targetPos) {
    if (!IsPositionFilled(targetPos)) return;
    GridBlock* block = BlockAt(targetPos);
    if (!block || !block->isBoxed) return;
    block->isBoxed = false;
    if (GameBlock* model = block->gameBlock.Get()) model->HideBox();
}

// Clears both sides of the pair. The stored cells stay, but they are read as a partner only while
// the flags are set.
void GridController::DisconnectGridBlock(const GridBlockPtr& block) {
    if (!block) return;
    if (GridHelper::IsInside(block->connectedBlockPos, resolution)) {
        if (GridBlock* partner = BlockAt(block->connectedBlockPos)) {
            partner->isConnected = false;
            partner->isConnector = false;
        }
    }
    block->isConnected = false;
    block->isConnector = false;
}

// Takes the first queued colour and places it beside the spawner. It is called once per spawner
// when the level starts, and again whenever a block from that spawner is taken.
void GridController::SpawnNewBlockIfNeeded(GridBlockPtr spawner) {
    if (!spawner || spawner->spawnList.empty()) return;
    const TileColor color = spawner->spawnList.front();
    spawner->spawnList.erase(spawner->spawnList.begin());
    GridBlockPtr block = AddPlayableGridBlock(color, {spawner->spawnPos1, spawner->spawnPos2});
    if (!block) {
        // The spawn cells are taken (a layout the file reader refuses): keep the colour queued.
        spawner->spawnList.insert(spawner->spawnList.begin(), color);
        return;
    }
    // This link and the flag below let RemoveGridBlock find the spawner when the block is taken,
    // which keeps the queue moving.
    block->spawnerBlock = spawner;
    block->isSpawned = true;
    // The block fills its cells at once; its model follows a moment later.
    const std::weak_ptr<GridBlock> later = block;
    // In the meantime the block may have been released, been given a model by another call, or
    // been taken out of the grid by undo; in each case no model is made.
    tween::DelayedCall(kSpawnModelDelay, [this, later] {
        const GridBlockPtr spawned = later.lock();
        if (!spawned || spawned->gameBlock) return;
        if (std::find(gridBlocks.begin(), gridBlocks.end(), spawned) == gridBlocks.end()) return;
        CreateGameBlock(spawned, true);
    }).SetTarget(gameObject);
    if (GameBlock* model = spawner->gameBlock.Get()) model->UpdateSpawnerText();
    _lastSpawnedBlock = block;
}

// ---- models ----

void GridController::CreateGameBlocks() {
    // The models are all built before the first spawn, because a spawn updates the counter on the
    // spawner's model.
    for (std::size_t i = 0; i < gridBlocks.size(); ++i) {
        const GridBlockPtr block = gridBlocks[i];
        if (GameBlock* model = block->gameBlock.Get()) DestroyImmediate(model->gameObject);
        block->gameBlock.Reset();
        CreateGameBlock(block, true);
    }
    // Spawned blocks join the list while it is walked; they are Playable and skipped.
    for (std::size_t i = 0; i < gridBlocks.size(); ++i)
        if (gridBlocks[i]->type == BlockType::Spawner) SpawnNewBlockIfNeeded(gridBlocks[i]);
}

void GridController::CreateGameBlock(const GridBlockPtr& gridBlock, bool animate) {
    if (!gameBlockPrefab || !gridBlock || gridBlock->tiles.empty()) return;
    GameBlock& model = gameBlockPrefab.Instantiate(&transform);
    const Int3 first = gridBlock->tiles[0].position;
    // The model sits at the centre of its first cell: with the grid at the origin, cell (2, 0, 1)
    // gives (2.5, 0.5, 1.5).
    const Vec3 position = transform.Position() + first.ToVec3() + Vec3{0.5f, 0.5f, 0.5f};
    Quat rotation{1, 0, 0, 0};
    // A longer block faces from its first tile to its second, so the order of the tiles decides
    // which way it points.
    if (gridBlock->type != BlockType::Static && gridBlock->tiles.size() > 1)
        rotation = LookRotation((gridBlock->tiles[1].position - first).ToVec3(), {0, 1, 0});
    gridBlock->gameBlock = &model;
    model.Initialize(*this, gridBlock, position, rotation);
    if (animate) {
        model.PlayPopParticle(0.0f);
        // Grows from nothing to full size. A block taken during these 0.3 s is brought to full
        // size by the dock.
        model.transform.SetLocalScale({0, 0, 0});
        tween::Scale(model.transform, 1.0f, kPopInTime).SetEase(Ease::OutBack);
    }
}

// Replaces the models without the pop-in and without starting the spawners.
void GridController::ShowGameBlocks() {
    for (const GridBlockPtr& block : gridBlocks) {
        if (GameBlock* model = block->gameBlock.Get()) DestroyImmediate(model->gameObject);
        block->gameBlock.Reset();
        CreateGameBlock(block, false);
    }
}

void GridController::HideGameBlocks() {
    for (const GridBlockPtr& block : gridBlocks) {
        if (GameBlock* model = block->gameBlock.Get()) DestroyImmediate(model->gameObject);
        block->gameBlock.Reset();
    }
}

void GridController::RemoveGameBlocks() {
    HideGameBlocks();
    // Models a template left under the grid without a block behind them go too.
    for (GameBlock* model : GetComponentsInChildren<GameBlock>(true))
        if (model != nullptr) DestroyImmediate(model->gameObject);
}

// ---- undo and shuffle ----

void GridController::Revert() {
    // Does nothing on an inactive grid or without a recorded removal.
    if (!_isActive || !_lastRemovedBlock) return;
    const GridBlockPtr recorded = _lastRemovedBlock;
    // The successor stands on the spawner's cells where the taken block stood, so it has to go
    // first or the grid would refuse the returning block. With A standing and B, C queued, taking
    // A places B and leaves C; undo queues B, C again and brings A back.
    if (recorded->isSpawned && _lastSpawnedBlock) {
        const GridBlockPtr successor = _lastSpawnedBlock;
        const GridBlockPtr spawner = recorded->spawnerBlock;
        if (spawner) spawner->spawnList.insert(spawner->spawnList.begin(), successor->tileColor);
        if (GameBlock* model = successor->gameBlock.Get()) Destroy(model->gameObject);
        successor->gameBlock.Reset();
        // Not a game action, so boxes stay as they are and the recorded removal is not replaced.
        RemoveGridBlock(successor, false);
        _lastSpawnedBlock = nullptr;
        if (spawner)
            if (GameBlock* model = spawner->gameBlock.Get()) model->UpdateSpawnerText();
    }
    // The copy keeps its link to the spawner, so taking it again spawns the next block. Boxes
    // opened by the move stay open, and the block itself returns without one.
    auto copy = std::make_shared<GridBlock>(*recorded);
    // One block comes back and a partner would still be in the dock, so the copy returns unpaired.
    copy->isConnected = false;
    copy->isConnector = false;
    copy->gameBlock.Reset();
    if (AddGridBlockToGrid(copy)) CreateGameBlock(copy, true);
    _lastRemovedBlock = nullptr;
    // The returned block may cover others again, and no removal event tells their models, so they
    // are repainted here.
    RefreshModelLooks();
}

// Redistributes the colours of the playable blocks in the grid and moves none of them. The number
// of blocks of each colour stays the same; the dock, static blocks and spawner queues are left
// out.
void GridController::Shuffle() {
    if (!_isActive) return;
    std::vector<TileColor> colors;
    for (const GridBlockPtr& block : gridBlocks)
        if (block->type == BlockType::Playable) colors.push_back(block->tileColor);
    for (int n = int(colors.size()); n >= 2; --n) {
        // Draws k below n and swaps that colour to the end of the unshuffled part, which shrinks
        // by one each round. With none or one colour the loop does not run.
        const int k = Random::Range(0, n);
        std::swap(colors[std::size_t(k)], colors[std::size_t(n - 1)]);
    }
    // Walks the list with the same filter as the collecting pass, so there is exactly one colour
    // for each playable block.
    std::size_t next = 0;
    for (const GridBlockPtr& block : gridBlocks) {
        if (block->type != BlockType::Playable) continue;
        block->tileColor = colors[next++];
        if (GameBlock* model = block->gameBlock.Get()) model->SetColor();
    }
}

void GridController::RefreshModelLooks() {
    for (const GridBlockPtr& block : gridBlocks)
        if (GameBlock* model = block->gameBlock.Get(); model && model->IsActive())
            model->SetColor();
}

}  // namespace zorvik
