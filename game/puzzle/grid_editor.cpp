// The level editor's side of the grid: the action a designer picked, the properties of the next
// block, and what a click on a cell does with them. None of it runs during play.

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "game/puzzle/game_block.h"
#include "game/puzzle/grid_controller.h"
#include "game/puzzle/grid_helper.h"
#include "game/puzzle/grid_level_data.h"

namespace zorvik {

namespace {

// Connect and Disconnect share this pair of colours; action holds one value, so at most one of the
// two buttons is bright.
constexpr Rgba kConnectSelected{0.7f, 0.5f, 0.4f, 1};
constexpr Rgba kConnectIdle{0.4f, 0.2f, 0.1f, 1};

// Neighbours along x, y or z: their distance is exactly 1.
bool AreAdjacent(Int3 a, Int3 b) {
    const Int3 d = a - b;
    // Comparing the squared distance needs no root: (1,0,0) and (1,0,1) give 1, a diagonal pair
    // gives 2 and the same cell clicked twice gives 0, so the last two are refused.
    return d.x * d.x + d.y * d.y + d.z * d.z == 1;
}

// A spawner carries a queue of colours instead of one, so the colour field stays hidden for it and
// never writes to it.
bool HasColor(BlockType type) {
    return type == BlockType::Playable || type == BlockType::Static;
}

// An empty cell arrives as null and is handled before the block is read. TileColorName answers
// "Unknown" for a value outside its table, so front() has a character even then.
char CellCharacter(const GridBlock* block) {
    if (!block) return 'O';
    if (block->type != BlockType::Playable) return 'S';
    return GridHelper::TileColorName(block->tileColor).front();
}

}  // namespace

// Zeroing both indices drops a half-made pair. Cells and blocks already picked stay stored, but
// the next clicks overwrite them before they are read.
void GridController::SelectAction(Action selectedAction) {
    editActionSelectedBlock = nullptr;
    action = selectedAction;
    addActionIndex = 0;
    connectActionIndex = 0;
}

Rgba GridController::GetNoneButtonColor() const {
    return action == Action::None ? Rgba{1, 1, 1, 1} : Rgba{0.3f, 0.3f, 0.3f, 1};
}

Rgba GridController::GetAddButtonColor() const {
    return action == Action::Add ? Rgba{0, 1, 0, 1} : Rgba{0, 0.4f, 0, 1};
}

Rgba GridController::GetRemoveButtonColor() const {
    return action == Action::Remove ? Rgba{1, 0, 0, 1} : Rgba{0.4f, 0, 0, 1};
}

Rgba GridController::GetEditButtonColor() const {
    return action == Action::Edit ? Rgba{0, 0, 1, 1} : Rgba{0, 0, 0.7f, 1};
}

Rgba GridController::GetConnectButtonColor() const {
    return action == Action::Connect ? kConnectSelected : kConnectIdle;
}

Rgba GridController::GetDisconnectButtonColor() const {
    return action == Action::Disconnect ? kConnectSelected : kConnectIdle;
}

Rgba GridController::GetTileColorButtonColor() const {
    return GridHelper::TileColorToColor(tileColor);
}

// In Edit the selected block's type decides and blockType, the kind of the next block to add, is
// ignored; with nothing selected the field is hidden. The two checks below follow the same
// pattern.
bool GridController::ShouldShowTileColor() const {
    if (action == Action::Edit)
        return editActionSelectedBlock && HasColor(editActionSelectedBlock->type);
    return action == Action::Add && HasColor(blockType);
}

bool GridController::ShouldShowSpawnList() const {
    if (action == Action::Edit)
        return editActionSelectedBlock && editActionSelectedBlock->type == BlockType::Spawner;
    return action == Action::Add && blockType == BlockType::Spawner;
}

bool GridController::ShouldShowBoxed() const {
    if (action == Action::Edit)
        return editActionSelectedBlock && editActionSelectedBlock->type == BlockType::Playable;
    return action == Action::Add && blockType == BlockType::Playable;
}

void GridController::OnTileColorChanged() {
    // A static block shows its colour field in Edit, so a change there recolours it too.
    if (action == Action::Edit && editActionSelectedBlock &&
        HasColor(editActionSelectedBlock->type))
        editActionSelectedBlock->tileColor = tileColor;
}

void GridController::OnBoxedChanged() {
    if (action == Action::Edit && editActionSelectedBlock &&
        editActionSelectedBlock->type == BlockType::Playable)
        editActionSelectedBlock->isBoxed = boxed;
}

void GridController::OnSpawnListChanged() {
    // The selected spawner's queue follows the field; leaving Edit detaches the two again, so a
    // queue typed for the next spawner never reaches one edited earlier.
    if (action != Action::Edit || !editActionSelectedBlock ||
        editActionSelectedBlock->type != BlockType::Spawner)
        return;
    editActionSelectedBlock->spawnList = spawnList;
    // The queue is stored before the model is told; a spawner without a model just keeps the new
    // data.
    if (GameBlock* model = editActionSelectedBlock->gameBlock.Get()) model->UpdateSpawnerText();
}

void GridController::OnInspectorInit() {
    action = Action::None;
    addActionIndex = 0;
    editActionSelectedBlock = nullptr;
    connectActionIndex = 0;
    // gridTiles holds raw pointers to tiles, so they have to be set again in case the blocks
    // changed while the panel was closed.
    ResetGridReferences();
}

// The cell must lie inside the box, as GetBlockAtPosition requires. Add and Connect can take two
// clicks and remember the first through their index; the other actions finish in one.
void GridController::OnClickedTile(Int3 tilePos) {
    switch (action) {
        case Action::Add:
            if (addActionIndex == 0) {
                addActionPos1 = tilePos;
                addActionIndex = 1;
                // A static block fills one cell, so the index goes straight back to 0 and the next
                // click starts another block.
                if (blockType == BlockType::Static) {
                    addActionIndex = 0;
                    AddStaticGridBlock(tilePos);
                }
                return;
            }
            addActionPos2 = tilePos;
            // Cleared before the check, so a refused pair is forgotten: after (0,0,0) and (2,0,0)
            // the next click counts as a first cell again.
            addActionIndex = 0;
            if (!AreAdjacent(addActionPos1, addActionPos2)) {
                Log::Error("Tile cannot be created (tiles should be adjacent)");
                return;
            }
            // The cells go in click order, and a block faces from tile 0 toward tile 1, so that
            // order sets its direction. If blockType became Static between the clicks, neither
            // branch applies and the pair is dropped.
            if (blockType == BlockType::Spawner)
                AddSpawnerGridBlock({addActionPos1, addActionPos2});
            else if (blockType == BlockType::Playable)
                AddPlayableGridBlock(tileColor, {addActionPos1, addActionPos2});
            return;
        case Action::Remove:
            if (GridBlockPtr block = GetBlockAtPosition(tilePos)) {
                // The model goes with its block: the list it would be tidied from no longer has it.
                if (GameBlock* model = block->gameBlock.Get()) DestroyImmediate(model->gameObject);
                // Other holders of the shared block may keep it alive after its removal, so it
                // must not go on referring to the destroyed model.
                block->gameBlock.Reset();
                RemoveGridBlock(block, false);
            }
            return;
        case Action::Edit:
            // Clicking an empty cell clears the selection, so later field changes reach no block.
            editActionSelectedBlock = GetBlockAtPosition(tilePos);
            if (!editActionSelectedBlock) return;
            // The fields take over the block's values so that editing starts from them; a field
            // that does not apply to this type keeps what it held.
            if (editActionSelectedBlock->type == BlockType::Spawner)
                spawnList = editActionSelectedBlock->spawnList;
            if (HasColor(editActionSelectedBlock->type))
                tileColor = editActionSelectedBlock->tileColor;
            if (editActionSelectedBlock->type == BlockType::Playable)
                boxed = editActionSelectedBlock->isBoxed;
            return;
        case Action::Connect: {
            GridBlockPtr block = GetBlockAtPosition(tilePos);
            // A click on an empty cell is ignored and keeps a first block already picked.
            if (!block) return;
            if (connectActionIndex == 0) {
                connectActionSelectedBlock1 = std::move(block);
                connectActionIndex = 1;
                return;
            }
            connectActionSelectedBlock2 = std::move(block);
            connectActionIndex = 0;
            // Whether the two may be joined is left entirely to this call; even the same block
            // picked twice is passed on.
            ConnectGridBlocksIfPossible(connectActionSelectedBlock1, connectActionSelectedBlock2);
            return;
        }
        case Action::Disconnect:
            if (GridBlockPtr block = GetBlockAtPosition(tilePos); block && block->isConnected)
                DisconnectGridBlock(block);
            return;
        case Action::None:
            return;
    }
}

void GridController::SaveLevelData() {
    // levelData points to const data, so a changed copy replaces it: fields not set here carry
    // over, and anyone holding the old asset still sees the old blocks.
    auto saved =
        levelData ? std::make_shared<GridLevelData>(*levelData) : std::make_shared<GridLevelData>();
    saved->gridBlocks.clear();
    for (const GridBlockPtr& block : gridBlocks) {
        auto copy = std::make_shared<GridBlock>(*block);
        // The model belongs to the scene, so the saved copy must not refer to it.
        copy->gameBlock.Reset();
        saved->gridBlocks.push_back(std::move(copy));
    }
    saved->resolution = resolution;
    levelData = std::move(saved);
}

// Each y layer is printed as x rows of z cells and closed by a dashed line: a resolution of
// (2,1,3) gives two rows of three cells, then the dashes.
std::string GridController::PrintGrid() const {
    std::string text;
    for (int y = 0; y < resolution.y; ++y) {
        for (int x = 0; x < resolution.x; ++x) {
            for (int z = 0; z < resolution.z; ++z) {
                text += '[';
                text += CellCharacter(BlockAt({x, y, z}));
                text += ']';
            }
            text += "\n";
        }
        text += "\n---\n";
    }
    Log::Info(text);
    return text;
}

std::array<int, 9> GridController::CountBlockColors() const {
    // The header that declares this method cannot use kColorCount, because grid_helper.h itself
    // includes it; this check keeps the written 9 in step.
    static_assert(GridHelper::kColorCount == 9);
    std::array<int, 9> counts{};
    const auto count = [&counts](TileColor color) {
        const int index = int(color);
        // A block may hold a colour value outside the named ones; it is left out, as it would
        // index past the array.
        if (index >= 0 && index < GridHelper::kColorCount) ++counts[std::size_t(index)];
    };
    // Counting goes by block, not by cell: a two-cell Red block and a spawner queueing Red and
    // Blue give Red 2 and Blue 1.
    for (const GridBlockPtr& block : gridBlocks) {
        if (block->type == BlockType::Playable) count(block->tileColor);
        if (block->type == BlockType::Spawner)
            for (TileColor color : block->spawnList) count(color);
    }
    return counts;
}

std::string GridController::PrintBlockCounts() const {
    const std::array<int, 9> counts = CountBlockColors();
    std::string text;
    for (int c = 0; c < GridHelper::kColorCount; ++c) {
        // Entries keep TileColor order, which tells apart names with the same first letter: the
        // first G is Green, the second Gray.
        text += GridHelper::TileColorName(TileColor(c)).front();
        text += ": " + std::to_string(counts[std::size_t(c)]) + "   ";
    }
    Log::Info(text);
    return text;
}

}  // namespace zorvik
