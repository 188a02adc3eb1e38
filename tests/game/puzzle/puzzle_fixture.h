#pragma once
// Small layouts written in code, and a headless scene with the puzzle's objects, for the puzzle's
// tests.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/core.h"
#include "engine/services/haptics_service.h"
#include "engine/store/store.h"
#include "game/core/event_manager.h"
#include "game/core/game_manager.h"
#include "game/core/gameplay_controller.h"
#include "game/core/level_save_data.h"
#include "game/puzzle/dock.h"
#include "game/puzzle/game_block.h"
#include "game/puzzle/grid_controller.h"
#include "game/puzzle/grid_helper.h"
#include "game/puzzle/grid_level_data.h"
#include "game/puzzle/puzzle_scene_setup.h"

namespace zorvik::test {

constexpr TileColor Red = TileColor::Red;
constexpr TileColor Blue = TileColor::Blue;
constexpr TileColor Green = TileColor::Green;
constexpr TileColor Yellow = TileColor::Yellow;
constexpr TileColor Purple = TileColor::Purple;
constexpr TileColor Pink = TileColor::Pink;
constexpr TileColor Orange = TileColor::Orange;
constexpr TileColor Gray = TileColor::Gray;

// A layout built block by block; indices follow the order of the calls.
class Stage {
public:
    explicit Stage(Int3 resolution, GridLevelData::ShipType ship = GridLevelData::ShipType::Big) {
        _data->resolution = resolution;
        _data->shipType = ship;
    }
    Stage& Playable(TileColor color, Int3 a, Int3 b, bool boxed = false) {
        auto block = Make(BlockType::Playable, {a, b});
        block->tileColor = color;
        block->isBoxed = boxed;
        return *this;
    }
    Stage& Static(Int3 cell) {
        Make(BlockType::Static, {cell})->tileColor = Gray;
        return *this;
    }
    // Spawn cells by the rule: one cell to the spawner's side.
    Stage& Spawner(Int3 a, Int3 b, std::vector<TileColor> queue) {
        auto block = Make(BlockType::Spawner, {a, b});
        const Int3 d = b - a;
        block->spawnPos1 = a + Int3{-d.z, d.y, d.x};
        block->spawnPos2 = block->spawnPos1 + d;
        block->spawnList = std::move(queue);
        return *this;
    }
    // Connects blocks i and j (j later in the list: j is the connector).
    Stage& Connect(int i, int j) {
        GridBlock& a = *_data->gridBlocks[std::size_t(i)];
        GridBlock& b = *_data->gridBlocks[std::size_t(j)];
        a.isConnected = b.isConnected = true;
        b.isConnector = true;
        a.connectedBlockPos = b.tiles[0].position;
        b.connectedBlockPos = a.tiles[0].position;
        return *this;
    }
    Stage& TapTutorial(std::string text = {}) {
        _data->showTapTutorial = true;
        _data->showTutorialText = !text.empty();
        _data->tutorialText = std::move(text);
        return *this;
    }
    GridLevelDataPtr Build() const { return _data; }
    operator GridLevelDataPtr() const { return _data; }

private:
    GridBlockPtr Make(BlockType type, std::vector<Int3> cells) {
        auto block = std::make_shared<GridBlock>();
        block->type = type;
        for (const Int3& c : cells) block->tiles.push_back(GridTile{block.get(), c});
        _data->gridBlocks.push_back(block);
        return block;
    }
    std::shared_ptr<GridLevelData> _data = std::make_shared<GridLevelData>();
};

// A scene whose store, haptics record and time start fresh.
class SceneTest : public ::testing::Test {
protected:
    SceneTest() {
        Store::OpenInMemory();
        HapticsService::Clear();
        Random::Seed(7);
    }
    ~SceneTest() override { Store::Close(); }

    // A grid on its own object, without models, holding `stage`.
    GridController& MakeGrid(const GridLevelDataPtr& stage) {
        GridController& grid = scene.CreateGameObject("Grid").AddComponent<GridController>();
        grid.levelData = stage;
        grid.LoadLevelData();
        return grid;
    }

    Scene scene;
};

// The puzzle's part of the main scene with the game flow, started and in play.
class Play {
public:
    void Build(std::vector<std::vector<GridLevelDataPtr>> levels) {
        PuzzleSceneSetup::Options options;
        for (auto& stages : levels) options.levels.push_back({std::move(stages)});
        puzzle = PuzzleSceneSetup::Build(scene, std::move(options));
        scene.Start();
        scene.Step(1.0f / 60.0f);  // the game manager's first frame: Intro
        puzzle.gameManager->OpenMenu();
        puzzle.gameManager->CheckConnectionAndStartGameplay();
    }

    GridController& Grid() const { return *puzzle.levelLoader->activeShip->grid; }
    Dock& TheDock() const { return *puzzle.dock; }
    // The model of the block owning `cell` on the current grid.
    GameBlock& ModelAt(Int3 cell) const {
        GridBlockPtr block = Grid().GetBlockAtPosition(cell);
        EXPECT_TRUE(block) << "no block at " << cell;
        EXPECT_TRUE(block->gameBlock) << "no model at " << cell;
        return *block->gameBlock;
    }
    void Tap(Int3 cell) const { ModelAt(cell).OnMouseUp(); }
    // Colours in the dock, left to right, empty slots left out.
    std::vector<TileColor> DockColors() const {
        std::vector<TileColor> colors;
        for (const Dock::DockSlot& slot : TheDock().dockSlots)
            if (!slot.isEmpty) colors.push_back(slot.gridBlock->tileColor);
        return colors;
    }
    // Marks the first `count` slots taken by blocks that are not on any grid.
    void FillDock(int count) {
        for (int i = 0; i < count; ++i) {
            Dock::DockSlot& slot = TheDock().dockSlots[std::size_t(i)];
            slot.isEmpty = false;
            slot.gridBlock = std::make_shared<GridBlock>();
            slot.gridBlock->tileColor = TileColor(i);
        }
    }

    Scene scene;
    PuzzleScene puzzle;
};

class PlayTest : public ::testing::Test, public Play {
protected:
    PlayTest() {
        Store::OpenInMemory();
        HapticsService::Clear();
        Random::Seed(7);
    }
    ~PlayTest() override { Store::Close(); }
};

}  // namespace zorvik::test
