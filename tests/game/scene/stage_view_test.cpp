/*
 * Draws stages through a GL context and judges the pixels: a point in the world is projected
 * through the main camera and the colour found there is compared with what should be seen. Most
 * tests build the set and a ship by hand, where the grid gets its level data, then loads it, then
 * creates any block models before the scene starts. The tapped-block test boots the whole preview
 * and plays it through the input system instead. Screen points and pictures have to belong to the
 * same camera position, so the scene is advanced before either is taken.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/render/quality_settings.h"
#include "engine/store/store.h"
#include "game/core/game_manager.h"
#include "game/core/gameplay_controller.h"
#include "game/puzzle/dock.h"
#include "game/puzzle/game_block.h"
#include "game/puzzle/grid_helper.h"
#include "game/puzzle/grid_level_controller.h"
#include "game/puzzle/grid_level_data.h"
#include "game/puzzle/level_loader.h"
#include "game/scene/models/ship_dresser.h"
#include "game/scene/models/ship_meshes.h"
#include "game/scene/models/ship_model.h"
#include "game/scene/models/stage_preview.h"
#include "game/scene/models/stage_set.h"
#include "tests/engine/render/gl_fixture.h"

namespace zorvik {
namespace {

using testing::ColorDistance;

// Each tile is given the address of its block, so the block is put on the heap before its tiles
// are added; the address then stays good however often the shared pointer is copied.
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
            // The domino here would cover cells (0,0,6) and (0,0,7), and the static block below
            // takes the first of them. That leaves 23 floor dominoes.
            if (x == 0 && z == 6) continue;
            data->gridBlocks.push_back(
                Block(BlockType::Playable, TileColor(colour++ % 8), {{x, 0, z}, {x, 0, z + 1}}));
        }
    data->gridBlocks.push_back(Block(BlockType::Static, TileColor::Gray, {{0, 0, 6}}));
    // This one lies across x and the blue one along z, so both orientations are drawn. Their
    // centres, (2, 2.5) and (3.5, 5) in x and z, are the points probed in the test.
    data->gridBlocks.push_back(Block(BlockType::Playable, TileColor::Red, {{1, 1, 2}, {2, 1, 2}}));
    data->gridBlocks.push_back(Block(BlockType::Playable, TileColor::Blue, {{3, 1, 4}, {3, 1, 5}}));
    auto spawner = Block(BlockType::Spawner, TileColor::Green, {{4, 1, 1}, {4, 1, 2}});
    // The two cells beside the spawner on the upper layer, which no other block here occupies.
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
        // Raised so that the game camera's view is the one shown and used for the projections.
        set.gameCamera->SetPriority(20);
        ship = &ShipModel::BuildBig(scene, nullptr);
        GridController& grid = *ship->grid;
        // Loading works from levelData and the block models are made from what was loaded, so
        // these three lines keep this order.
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
    DrawEvery(scene);
    scene.Advance(1.0f);
    const FrameImage image = Keep("stage_view");
    ASSERT_FALSE(image.IsEmpty());
    const Camera& camera = *Camera::Main();
    // Turns a point in the world into the colour drawn there. It reads whatever is frontmost at
    // that pixel, so each probe has to be a point nothing else covers from this camera.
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
    // Block probes are in grid cells: the red domino fills x 1 to 3 and z 2 to 3 on the second
    // layer, so its centre is (2, 2.5), and 1.92 is just under that layer's top at 2. The
    // tolerances leave room for light and shade on the plain colours.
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
        // Points the content lookup at a folder that does not exist, so the stage does not depend
        // on what content/ holds. It has to be set before the preview is built.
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
        // Captures what is logged while the stage is built without its content folder. The capture
        // ends with this block, so later messages come through as usual.
        LogCapture quiet;
        StagePreview::Build(scene);
    }
    scene.Start();
    DrawEvery(scene);
    GameManager* manager = GameManager::Instance;
    // At most twelve seconds of frames, so a menu that never gives way to play fails the assertion
    // below and does not hang.
    for (int i = 0; i < 60 * 12 && manager->CurrentGameState() != GameState::Gameplay; ++i)
        scene.Step(1.0f / 60);
    ASSERT_EQ(manager->CurrentGameState(), GameState::Gameplay);
    // The camera has to have finished moving to its gameplay view, or the screen point worked out
    // below would be off by the time of the tap.
    scene.Advance(1.2f);
    GridController& grid =
        *manager->gameplayController->levelController->levelLoader->activeShip->grid;
    GameBlock* block = nullptr;
    // There is no break, so the last block that can move out is the one taken.
    for (const GridBlockPtr& candidate : grid.gridBlocks)
        if (candidate->gameBlock && grid.CanMoveOut(*candidate)) block = candidate->gameBlock.Get();
    ASSERT_NE(block, nullptr);
    const Rgba color = GridHelper::TileColorToColor(block->gridBlock->tileColor);
    const Vec2 at =
        Vec2(Camera::Main()->WorldToScreenPoint(block->transform.TransformPoint({0, 0.42f, 0.5f})));
    // Press and release at the same point within one frame make a tap. The second BeginFrame ends
    // that input, so the frames run by Advance do not see the same tap again.
    Input::BeginFrame();
    Input::PointerDown(0, at);
    Input::PointerUp(0, at);
    scene.Step(1.0f / 60);
    Input::BeginFrame();
    // Gives the block time to finish its jump before the picture is taken.
    scene.Advance(1.0f);
    const FrameImage image = Keep("stage_played");
    Dock& dock = *manager->gameplayController->levelController->levelLoader->dock;
    // The same spot on the block that was tapped, now carried by the slot's resting turn and
    // place. The colour found there should be the one noted before the tap.
    const Vec3 top = dock.RestingPosition(0) + dock.RestingRotation(0) * Vec3{0, 0.42f, 0.5f};
    const Vec3 p = Camera::Main()->WorldToScreenPoint(top);
    const Rgba seen = image.At(int(p.x), int(p.y));
    EXPECT_LT(ColorDistance(seen, color), 0.3f)
        << "slot 0 shows " << seen << ", the block is " << color;
}

}  // namespace
}  // namespace zorvik

namespace zorvik {
namespace {

// A spawner's counter, whichever way its block points, stands upright toward the camera and is
// big enough to read: each counter is drawn alone and found as the pixels it changes.
class SpawnerCounterViewTest : public testing::GlTest {
protected:
    void SetUp() override { OpenContext(540, 960); }
};

// The box starts inside out, so the first differing pixel sets all four sides. Edges are
// inclusive: pixels 10 to 14 are 5 wide. While right is still -1 nothing was found and the sizes
// are large negative numbers, so any() has to be asked first.
struct Drawn {
    int left = 1 << 30, right = -1, bottom = 1 << 30, top = -1;
    int width() const { return right - left + 1; }
    int height() const { return top - bottom + 1; }
    bool any() const { return right >= 0; }
};

// Where two frames differ near `around` (screen pixels), and how wide the difference is on each
// row (from the bottom).
Drawn Difference(const FrameImage& a, const FrameImage& b, const Vec2& around,
                 std::vector<int>& rowWidths) {
    Drawn d;
    // Indexed by the picture's own row number, with zero for rows that did not change or were not
    // searched.
    rowWidths.assign(std::size_t(a.height), 0);
    // Limits the search to 90 pixels each way, cut off at the picture's edges, so changes
    // elsewhere on the screen are not taken for the counter.
    const int reach = 90;
    for (int y = std::max(0, int(around.y) - reach); y < std::min(a.height, int(around.y) + reach);
         ++y)
        for (int x = std::max(0, int(around.x) - reach);
             x < std::min(a.width, int(around.x) + reach); ++x)
            if (ColorDistance(a.At(x, y), b.At(x, y)) > 0.25f) {
                d.left = std::min(d.left, x), d.right = std::max(d.right, x);
                d.bottom = std::min(d.bottom, y), d.top = std::max(d.top, y);
                // Counts changed pixels and not the span between the outermost ones, so gaps in a
                // row do not make it look wider.
                ++rowWidths[std::size_t(y)];
            }
    return d;
}

TEST_F(SpawnerCounterViewTest, TheCounterReadsUprightInEveryDirection) {
    Scene scene;
    AddRenderer(scene);
    const StageSet set = StageSet::Build(scene);
    set.gameCamera->SetPriority(20);
    Ship& ship = ShipModel::BuildSmall(scene, nullptr);
    auto data = std::make_shared<GridLevelData>();
    data->resolution = {8, 1, 8};
    struct Heading {
        const char* name;
        Int3 tile0, tile1, spawn1, spawn2;
    };
    // The step from tile0 to tile1 gives the direction: z up for forward, z down for backward, x
    // up for right, x down for left. Tiles and spawn cells of the four do not overlap, so one box
    // holds them all.
    const Heading headings[] = {
        {"forward", {1, 0, 1}, {1, 0, 2}, {0, 0, 1}, {0, 0, 2}},
        {"backward", {3, 0, 2}, {3, 0, 1}, {4, 0, 1}, {4, 0, 2}},
        {"right", {5, 0, 5}, {6, 0, 5}, {5, 0, 6}, {6, 0, 6}},
        {"left", {2, 0, 6}, {1, 0, 6}, {1, 0, 7}, {2, 0, 7}},
    };
    for (const Heading& h : headings) {
        auto spawner = Block(BlockType::Spawner, TileColor::Green, {h.tile0, h.tile1});
        spawner->spawnPos1 = h.spawn1;
        spawner->spawnPos2 = h.spawn2;
        spawner->spawnList.assign(9, TileColor::Yellow);
        data->gridBlocks.push_back(spawner);
    }
    ship.grid->levelData = data;
    ship.grid->LoadLevelData();
    ship.grid->CreateGameBlocks();
    scene.Start();
    DrawEvery(scene);
    scene.Advance(1.0f);
    std::vector<GameBlock*> spawners;
    for (const GridBlockPtr& block : ship.grid->gridBlocks)
        if (block->type == BlockType::Spawner) spawners.push_back(block->gameBlock.Get());
    // From here on spawners and headings are matched by index, relying on the grid keeping its
    // blocks in the order they were added.
    ASSERT_EQ(spawners.size(), std::size(headings));
    for (GameBlock* spawner : spawners) spawner->spawnerText->text = "";
    // Frames of no time, so that only the counter changes between them (the sea moves with time).
    scene.Step(0);
    // The reference picture, with all counters blank. Each later picture is compared with this
    // one.
    const FrameImage bare = ReadFrame();
    for (std::size_t i = 0; i < spawners.size(); ++i) {
        SCOPED_TRACE(headings[i].name);
        // A 7 shows which way up it is: a wide bar at one end and a thin stem at the other.
        spawners[i]->spawnerText->text = "7";
        scene.Step(0);
        const FrameImage shown = Keep(std::string("spawner_counter_") + headings[i].name);
        // Blanked again once its picture is taken, so the next picture differs from the reference
        // by one counter only.
        spawners[i]->spawnerText->text = "";
        const Vec3 base =
            Camera::Main()->WorldToScreenPoint(spawners[i]->spawnerText->transform.Position());
        std::vector<int> rows;
        const Drawn seven = Difference(bare, shown, Vec2(base), rows);
        ASSERT_TRUE(seven.any()) << "no counter drawn";
        EXPECT_GE(seven.height(), 16) << "too small to read at a glance";
        EXPECT_GT(seven.height(), seven.width()) << "a 7 stands taller than it is wide";
        // Upright: the bar of the 7 is at its top, the stem alone at its bottom.
        const int topBar = *std::max_element(rows.begin() + seven.top - seven.height() / 5,
                                             rows.begin() + seven.top + 1);
        // The widest row near the foot: for the same 20 pixels, the four lowest rows.
        const int foot = *std::max_element(rows.begin() + seven.bottom,
                                           rows.begin() + seven.bottom + seven.height() / 5);
        // The bar must be more than half as wide again as the stem: a foot of 6 pixels needs a bar
        // of at least 10.
        EXPECT_GT(topBar, foot * 3 / 2) << "the bar is not on top: the 7 is turned";
        // It stands on its own spawner.
        EXPECT_NEAR((seven.left + seven.right) * 0.5f, base.x, seven.height());
        EXPECT_NEAR(float(seven.bottom), base.y, seven.height() * 0.5f);
    }
}

}  // namespace
}  // namespace zorvik

namespace zorvik {
namespace {

// The floor of the grid's box shows as one even tray at every quality, with nothing of the deck
// below it (the planks and their seams) breaking through.
class GridFloorViewTest : public testing::GlTest {
protected:
    void SetUp() override { OpenContext(540, 960); }
};

TEST_F(GridFloorViewTest, TheEmptyFloorIsEvenAtEveryQuality) {
    Scene scene;
    AddRenderer(scene);
    const StageSet set = StageSet::Build(scene);
    set.gameCamera->SetPriority(20);
    Ship& ship = ShipModel::BuildSmall(scene, nullptr);
    auto data = std::make_shared<GridLevelData>();
    data->resolution = {5, 1, 6};
    // A single domino in one corner of a 5 by 6 box. It ends at z = 2, clear of the part of the
    // floor sampled below.
    data->gridBlocks.push_back(Block(BlockType::Playable, TileColor::Red, {{0, 0, 0}, {0, 0, 1}}));
    ship.grid->levelData = data;
    ship.grid->LoadLevelData();
    ship.grid->CreateGameBlocks();
    scene.Start();
    DrawEvery(scene);
    scene.Advance(1.0f);
    const Transform& grid = ship.grid->transform;
    for (int quality = 0; quality < QualitySettings::LevelCount(); ++quality) {
        for (const LightShadows shadows :
             {LightShadows::None, LightShadows::Hard, LightShadows::Soft}) {
            SCOPED_TRACE("quality " + std::to_string(quality) + " shadows " +
                         std::to_string(int(shadows)));
            QualitySettings::SetQualityLevel(quality, true);
            // Set by hand after the quality level, so that each kind of shadow is tried at each
            // level.
            set.sun->shadows = shadows;
            scene.Step(1.0f / 60);
            const FrameImage image = Keep("grid_floor_q" + std::to_string(quality) + "_s" +
                                          std::to_string(int(shadows)));
            // Across the middle of the empty floor (clear of the shadows of the box's bars), row by
            // row: a shadow's edge steps the light once, the deck
            // breaking through streaks it again and again.
            int steps = 0, pairs = 0;
            // About 50 rows of 66 neighbouring pairs each. One shadow edge per row is 1 step in
            // 66, or 1.5 percent, and passes the 2 percent limit; two steps in each row would be 3
            // percent and fail.
            for (float z = 2.5f; z < 5.0f; z += 0.05f) {
                // Brightness is never below zero, so -1 marks the start of a row. The end of one
                // row is thus not compared with the start of the next.
                float last = -1;
                for (float x = 1.5f; x < 3.5f; x += 0.03f) {
                    const Vec3 p = Camera::Main()->WorldToScreenPoint(
                        grid.TransformPoint({x, ShipMeshes::kFloorTop, z}));
                    const Rgba c = image.At(int(p.x), int(p.y));
                    const float light = (c.r + c.g + c.b) / 3;
                    if (last >= 0) {
                        ++pairs;
                        steps += std::fabs(light - last) > 0.04f;
                    }
                    last = light;
                }
            }
            // Makes sure the floor really was sampled, since the share of steps below would mean
            // nothing with hardly any pairs.
            ASSERT_GT(pairs, 500);
            EXPECT_LT(float(steps) / float(pairs), 0.02f)
                << steps << " of " << pairs << " neighbouring points of the floor differ";
        }
    }
    // The quality level is static, so it is put to a fixed value and not left at the last one
    // tried.
    QualitySettings::SetQualityLevel(2, true);
}

}  // namespace
}  // namespace zorvik

namespace zorvik {
namespace {

// The cabin's windows are panes with clear edges: along a row of them the wall and the glass
// take turns, each pane dark, the wall between them light.
class CabinWindowsViewTest : public testing::GlTest {
protected:
    void SetUp() override { OpenContext(540, 960); }
};

TEST_F(CabinWindowsViewTest, TheWindowsAreCrispPanesInTheWall) {
    Scene scene;
    AddRenderer(scene);
    const StageSet set = StageSet::Build(scene);
    set.gameCamera->SetPriority(20);
    Ship& ship = ShipModel::BuildBig(scene, nullptr);
    auto data = std::make_shared<GridLevelData>();
    // No blocks are needed: the size of the box alone decides how large the cabin is.
    data->resolution = {6, 2, 8};
    ship.grid->levelData = data;
    ship.grid->LoadLevelData();
    scene.Start();
    DrawEvery(scene);
    scene.Advance(0.5f);
    const FrameImage image = Keep("cabin_windows");
    const Int3 size = data->resolution;
    const float wall = ShipMeshes::CabinHeight(ShipStyle::Big, size);
    // A wall of 3.6 gives three storeys of 1.2, and rounding never goes below one. The sampled
    // height is then 62 percent of the way up the top storey: 2.4 + 0.744, or about 3.14 above the
    // deck.
    const int storeys = std::max(1, int(std::round(wall / 1.2f)));
    // The top row of windows on the wall that faces the bow.
    const float y = ShipMeshes::kDeckHeight + wall / float(storeys) * (float(storeys - 1) + 0.62f);
    // Taken from the cabin as it was dressed, so the row follows the real wall whatever the ship's
    // size. Its smallest z is the wall that is looked at.
    const Bounds cabin = ship.GetComponent<ShipDresser>()->cabin->WorldBounds();
    const float front = cabin.Min().z;
    int panes = 0, walls = 0;
    bool inPane = false;
    // Starts and stops 0.2 in from the sides to stay off the cabin's corners. The points lie a
    // little in front of the wall, not inside it.
    for (float x = cabin.Min().x + 0.2f; x < cabin.Max().x - 0.2f; x += 0.02f) {
        const Vec3 p = Camera::Main()->WorldToScreenPoint({x, y, front - 0.02f});
        const Rgba c = image.At(int(p.x), int(p.y));
        const float light = (c.r + c.g + c.b) / 3;
        // Two thresholds with a gap between them: a brightness from 0.35 to 0.7 changes nothing,
        // so a blended pixel at a pane's edge is not counted as another pane.
        if (light < 0.35f && !inPane) ++panes, inPane = true;
        // Wall counts only after a pane, so the stretch before the first window is left out. Four
        // panes therefore have at least three walls between them, which is what the two limits
        // below ask for.
        if (light > 0.7f && inPane) ++walls, inPane = false;
    }
    EXPECT_GE(panes, 4) << "separate dark panes along the row";
    EXPECT_GE(walls, 3) << "light wall between them";
}

}  // namespace
}  // namespace zorvik
