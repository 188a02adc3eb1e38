#pragma once
// One stage's box of cells on a ship: which cell is filled and by which block, the blocks in the
// order they were added, their models, and the rules of play (which block may leave upward, what
// its leaving does to boxes and spawners, the one-step undo record, the shuffle).

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/template.h"
#include "engine/math/math.h"

namespace zorvik {

class GameBlock;
struct GridLevelData;

class GridController : public Component {
public:
    class GridBlock;
    using GridBlockPtr = std::shared_ptr<GridBlock>;

    // One occupied cell of a block.
    struct GridTile {
        GridBlock* parent = nullptr;  // the block that owns the tile (set on every registration)
        Int3 position;
    };

    // A block of the box. Blocks are shared: the grid's list, the dock's slots, the undo record and
    // a spawned block's spawner may all hold the same one, and it lives while any of them does.
    class GridBlock : public std::enable_shared_from_this<GridBlock> {
    public:
        enum class BlockType { Playable = 0, Spawner = 1, Static = 2 };
        // Any other value is a colour too: it draws opaque black.
        enum class TileColor {
            Green = 0,
            Red = 1,
            Blue = 2,
            Yellow = 3,
            Purple = 4,
            Pink = 5,
            Orange = 6,
            Gray = 7,
            DarkGray = 8,
        };

        BlockType type = BlockType::Playable;
        TileColor tileColor = TileColor::Green;
        // The cells in authored order; the block faces from tile 0 toward tile 1.
        std::vector<GridTile> tiles;
        Ref<GameBlock> gameBlock;
        bool isConnected = false;
        bool isConnector = false;
        Int3 connectedBlockPos;  // tile 0 of the partner
        bool isBoxed = false;
        bool isSpawned = false;
        GridBlockPtr spawnerBlock;
        // Spawner only: where its blocks appear and which colours are still to come, front first.
        Int3 spawnPos1;
        Int3 spawnPos2;
        std::vector<TileColor> spawnList;

        GridBlock() = default;
        // A fresh block with its own tiles on the same cells. The spawn fields are copied only from
        // a spawner; the copy's tiles point at the copy.
        GridBlock(const GridBlock& other);
        GridBlock& operator=(const GridBlock&) = delete;

        // The mean of the tile cells, without the half-cell offset.
        Vec3 GetPivotPosition() const;
    };
    using BlockType = GridBlock::BlockType;
    using TileColor = GridBlock::TileColor;

    Int3 resolution;
    Template<GameBlock> gameBlockPrefab;
    std::vector<bool> gridFill;
    std::vector<GridTile*> gridTiles;
    std::vector<GridBlockPtr> gridBlocks;
    std::shared_ptr<const GridLevelData> levelData;

    // ---- level editor state (never touched in play) ----
    enum class Action { None = 0, Add = 1, Remove = 2, Edit = 3, Connect = 4, Disconnect = 5 };

    Action action = Action::None;
    // The cells clicked so far for a two-cell block, and how many of them there are (0 or 1).
    Int3 addActionPos1;
    Int3 addActionPos2;
    int addActionIndex = 0;
    GridBlockPtr editActionSelectedBlock;
    GridBlockPtr connectActionSelectedBlock1;
    GridBlockPtr connectActionSelectedBlock2;
    int connectActionIndex = 0;
    // Kind of the next block to add.
    BlockType blockType = BlockType::Playable;

    // Properties of the next block made by hand or spawned: colour, spawn queue and box; in Edit,
    // those of the selected block. On a ship's grid `boxed` decides whether blocks spawned during
    // play start boxed.
    TileColor tileColor = TileColor::Green;
    std::vector<TileColor> spawnList;
    bool boxed = false;

    // ---- grid model ----
    void CreateNewGrid(Int3 newResolution);
    GridBlockPtr AddGridBlockToGrid(GridBlockPtr gridBlock);
    GridBlockPtr CreateGridBlock(const std::vector<Int3>& tilePositions) const;
    GridBlockPtr AddPlayableGridBlock(TileColor color, const std::vector<Int3>& tilePositions);
    GridBlockPtr AddSpawnerGridBlock(const std::vector<Int3>& tilePositions);
    GridBlockPtr AddStaticGridBlock(Int3 tilePosition);
    void ConnectGridBlocksIfPossible(const GridBlockPtr& block1, const GridBlockPtr& block2);
    void ResetGridReferences();
    void LoadLevelData();
    // The block owning the cell, or none when it is empty. The cell must lie inside the box.
    GridBlockPtr GetBlockAtPosition(Int3 position) const;
    // False for any position outside the box.
    bool IsPositionFilled(Int3 position) const;
    int CountPlayableBlocks() const;

    // ---- rules ----
    bool CanMoveOut(const GridTile& gridTile) const;
    bool CanMoveOut(const GridBlock& gridBlock) const;
    void RemoveGridBlock(GridBlockPtr gridBlock, bool isGameAction);
    void OpenNeighboringBoxIfNeeded(const GridBlock& gridBlock);
    void HideBoxOnPositionIfNeeded(Int3 targetPos);
    void SpawnNewBlockIfNeeded(GridBlockPtr spawner);
    void DisconnectGridBlock(const GridBlockPtr& block);

    // ---- models ----
    void CreateGameBlocks();
    void CreateGameBlock(const GridBlockPtr& gridBlock, bool animate);
    void ShowGameBlocks();
    void HideGameBlocks();
    void RemoveGameBlocks();

    // ---- level editor (grid_editor.cpp) ----
    // The action buttons: each clears the Edit selection and starts its action afresh.
    void None() { SelectAction(Action::None); }
    void Add() { SelectAction(Action::Add); }
    void Remove() { SelectAction(Action::Remove); }
    void Edit() { SelectAction(Action::Edit); }
    void Connect() { SelectAction(Action::Connect); }
    void Disconnect() { SelectAction(Action::Disconnect); }
    void SelectAction(Action selectedAction);

    // Each action's button is drawn in the colour its getter returns, brighter when selected.
    Rgba GetNoneButtonColor() const;
    Rgba GetAddButtonColor() const;
    Rgba GetRemoveButtonColor() const;
    Rgba GetEditButtonColor() const;
    Rgba GetConnectButtonColor() const;
    Rgba GetDisconnectButtonColor() const;
    Rgba GetTileColorButtonColor() const;

    // Which property fields the panel shows for the current action and selection.
    bool ShouldShowTileColor() const;
    bool ShouldShowSpawnList() const;
    bool ShouldShowBoxed() const;

    // The panel calls these after the designer changed the field; in Edit they reach the block.
    void OnTileColorChanged();
    void OnBoxedChanged();
    void OnSpawnListChanged();

    // When the property panel opens: no action, nothing half-clicked, cell arrays rebuilt.
    void OnInspectorInit();
    void OnClickedTile(Int3 tilePos);
    // The layout asset takes the grid's blocks (copies, so later edits leave it alone) and size.
    void SaveLevelData();
    // Blocks of each colour the stage hands out, in TileColor order: every Playable block and
    // every entry of a spawner's queue (static blocks count for nothing).
    std::array<int, 9> CountBlockColors() const;
    // Both write their text to the debug log and return it.
    std::string PrintGrid() const;
    std::string PrintBlockCounts() const;

    // ---- undo and shuffle ----
    bool HasMovesToUndo() const { return _lastRemovedBlock != nullptr; }
    void Revert();
    void Shuffle();

    void SetActive(bool isActive) { _isActive = isActive; }
    bool IsActive() const { return _isActive; }
    const GridBlockPtr& LastRemovedBlock() const { return _lastRemovedBlock; }
    const GridBlockPtr& LastSpawnedBlock() const { return _lastSpawnedBlock; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    int CellIndex(Int3 position) const;
    GridBlock* BlockAt(Int3 position) const;
    bool CanTilesMoveOut(const GridBlock& block) const;
    void RefreshModelLooks();

    GridBlockPtr _lastRemovedBlock;
    GridBlockPtr _lastSpawnedBlock;
    bool _isActive = false;
};

// Short names for the grid's nested types, for the puzzle code around it.
using GridBlock = GridController::GridBlock;
using GridBlockPtr = GridController::GridBlockPtr;
using GridTile = GridController::GridTile;
using BlockType = GridController::GridBlock::BlockType;
using TileColor = GridController::GridBlock::TileColor;

}  // namespace zorvik
