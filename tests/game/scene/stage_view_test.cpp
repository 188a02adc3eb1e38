#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/store/store.h"
#include "game/core/game_manager.h"
#include "game/core/gameplay_controller.h"
#include "game/puzzle/dock.h"
#include "game/puzzle/game_block.h"
#include "game/puzzle/grid_helper.h"
#include "game/puzzle/grid_level_controller.h"
#include "game/puzzle/grid_level_data.h"
#include "game/puzzle/level_loader.h"
#include "game/scene/models/ship_model.h"
#include "game/scene/models/stage_preview.h"
#include "game/scene/models/stage_set.h"
#include "tests/engine/render/gl_fixture.h"

namespace zorvik {
namespace {

using testing::ColorDistance;

GridBlockPtr Block(BlockType type, TileColor color, std::vector<Int3> cells) {
    auto block = std::make_shared<GridBlock>();
    block->type = type;
    block->tileColor = color;
    for (const Int3& cell : cells) block->tiles.push_back({block.get(), cell});
    return block;
}

// A 6 x 2 x 8 box: a floor of dominoes in every colour, a few on top, a static block, a spawner.
std::shared_ptr<GridLevelData> SampleStage() {
    auto data = std::make_shared<GridLevelData>();
    data->resolution = {6, 2, 8};
    int colour = 0;
    for (int x = 0; x < 6; ++x)
        for (int z = 0; z < 8; z += 2) {
            if (x == 0 && z == 6) continue;
            data->gridBlocks.push_back(
                Block(BlockType::Playable, TileColor(colour++ % 8), {{x, 0, z}, {x, 0, z + 1}}));
        }
    data->gridBlocks.push_back(Block(BlockType::Static, TileColor::Gray, {{0, 0, 6}}));
    data->gridBlocks.push_back(Block(BlockType::Playable, TileColor::Red, {{1, 1, 2}, {2, 1, 2}}));
    data->gridBlocks.push_back(Block(BlockType::Playable, TileColor::Blue, {{3, 1, 4}, {3, 1, 5}}));
    auto spawner = Block(BlockType::Spawner, TileColor::Green, {{4, 1, 1}, {4, 1, 2}});
    spawner->spawnPos1 = {3, 1, 1};
    spawner->spawnPos2 = {3, 1, 2};
    spawner->spawnList = {TileColor::Yellow, TileColor::Pink, TileColor::Orange};
    data->gridBlocks.push_back(spawner);
    auto boxed = Block(BlockType::Playable, TileColor::Purple, {{0, 1, 4}, {0, 1, 5}});
    boxed->isBoxed = true;
    data->gridBlocks.push_back(boxed);
    return data;
}

class StageViewTest : public testing::GlTest {
protected:
    void SetUp() override { OpenContext(540, 960); }

    void BuildStage(Scene& scene) {
        set = StageSet::Build(scene);
        set.gameCamera->SetPriority(20);
        ship = &ShipModel::BuildBig(scene, nullptr);
        GridController& grid = *ship->grid;
        grid.levelData = SampleStage();
        grid.LoadLevelData();
        grid.CreateGameBlocks();
    }

    StageSet set;
    Ship* ship = nullptr;
};

TEST_F(StageViewTest, ShowsTheShipTheBlocksAndTheDock) {
    Scene scene;
    AddRenderer(scene);
    BuildStage(scene);
    scene.Start();
    scene.Advance(1.0f);
    const FrameImage image = Keep("stage_view");
    ASSERT_FALSE(image.IsEmpty());
    const Camera& camera = *Camera::Main();
    auto at = [&](const Vec3& world) {
        const Vec3 p = camera.WorldToScreenPoint(world);
        return image.At(int(p.x), int(p.y));
    };
    const Transform& grid = ship->grid->transform;
    struct Probe {
        const char* what;
        Vec3 world;
        Rgba expected;
        float tolerance;
    };
    const Probe probes[] = {
        {"the red block on top", grid.TransformPoint({2.0f, 1.92f, 2.5f}),
         GridHelper::TileColorToColor(TileColor::Red), 0.3f},
        {"the blue block on top", grid.TransformPoint({3.5f, 1.92f, 5.0f}),
         GridHelper::TileColorToColor(TileColor::Blue), 0.3f},
        {"a dock slot", set.dock->transform.TransformPoint({0, 0.02f, 0.6f}), Rgba::Hex(0xcfe0f2),
         0.25f},
        {"the ship's deck before the grid", {0.3f, 0.76f, -5.4f}, Rgba::Hex(0xd7ab7a), 0.3f},
        {"the sea", {-7, 0, 4}, Rgba::Hex(0x2ec4dc), 0.3f},
    };
    for (const Probe& probe : probes) {
        const Rgba seen = at(probe.world);
        EXPECT_LT(ColorDistance(seen, probe.expected), probe.tolerance)
            << probe.what << " shows " << seen << ", expected near " << probe.expected;
    }
}

}  // namespace
}  // namespace zorvik

namespace zorvik {
namespace {

using testing::ColorDistance;

// The playable stage drawn: a block tapped on the ship is seen resting in the dock's first slot.
class PlayedStageViewTest : public testing::GlTest {
protected:
    void SetUp() override {
        OpenContext(540, 960);
        Store::OpenInMemory();
        Input::Reset();
        setenv("ZORVIK_CONTENT_DIR", "/nonexistent-zorvik-content", 1);
    }
    void TearDown() override {
        unsetenv("ZORVIK_CONTENT_DIR");
        Input::Reset();
        Store::Close();
    }
};

TEST_F(PlayedStageViewTest, ATappedBlockShowsInTheDock) {
    Scene scene;
    AddRenderer(scene);
    scene.System<InputSystem>();
    {
        LogCapture quiet;
        StagePreview::Build(scene);
    }
    scene.Start();
    GameManager* manager = GameManager::Instance;
    for (int i = 0; i < 60 * 12 && manager->CurrentGameState() != GameState::Gameplay; ++i)
        scene.Step(1.0f / 60);
    ASSERT_EQ(manager->CurrentGameState(), GameState::Gameplay);
    scene.Advance(1.2f);
    GridController& grid =
        *manager->gameplayController->levelController->levelLoader->activeShip->grid;
    GameBlock* block = nullptr;
    for (const GridBlockPtr& candidate : grid.gridBlocks)
        if (candidate->gameBlock && grid.CanMoveOut(*candidate)) block = candidate->gameBlock.Get();
    ASSERT_NE(block, nullptr);
    const Rgba color = GridHelper::TileColorToColor(block->gridBlock->tileColor);
    const Vec2 at =
        Vec2(Camera::Main()->WorldToScreenPoint(block->transform.TransformPoint({0, 0.42f, 0.5f})));
    Input::BeginFrame();
    Input::PointerDown(0, at);
    Input::PointerUp(0, at);
    scene.Step(1.0f / 60);
    Input::BeginFrame();
    scene.Advance(1.0f);
    const FrameImage image = Keep("stage_played");
    Dock& dock = *manager->gameplayController->levelController->levelLoader->dock;
    const Vec3 top = dock.RestingPosition(0) + dock.RestingRotation(0) * Vec3{0, 0.42f, 0.5f};
    const Vec3 p = Camera::Main()->WorldToScreenPoint(top);
    const Rgba seen = image.At(int(p.x), int(p.y));
    EXPECT_LT(ColorDistance(seen, color), 0.3f)
        << "slot 0 shows " << seen << ", the block is " << color;
}

}  // namespace
}  // namespace zorvik
