// The colour symbols drawn: with the setting on every colour wears its own shape on the block's
// top, told apart in grey as well; with it off only the two greys, which share a hue, wear theirs.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/core.h"
#include "engine/render/camera.h"
#include "engine/store/store.h"
#include "game/core/game_manager.h"
#include "game/puzzle/grid_helper.h"
#include "game/puzzle/grid_level_data.h"
#include "game/scene/models/block_meshes.h"
#include "game/scene/models/block_symbols.h"
#include "game/scene/models/ship_dresser.h"
#include "game/scene/models/ship_model.h"
#include "game/scene/models/stage_set.h"
#include "tests/engine/render/gl_fixture.h"

namespace zorvik {
namespace {

constexpr int kColours = GridHelper::kColorCount;

// One domino a colour, each along +z: six in a front row, three behind.
std::shared_ptr<GridLevelData> OneOfEachColour() {
    auto data = std::make_shared<GridLevelData>();
    data->resolution = {6, 1, 8};
    for (int c = 0; c < kColours; ++c) {
        auto block = std::make_shared<GridBlock>();
        block->type = BlockType::Playable;
        block->tileColor = TileColor(c);
        const Int3 first{c % 6, 0, (c / 6) * 4 + 1};
        block->tiles = {{block.get(), first}, {block.get(), first + Int3{0, 0, 1}}};
        data->gridBlocks.push_back(block);
    }
    return data;
}

float Grey(const Rgba& c) {
    return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}

class BlockSymbolsViewTest : public testing::GlTest {
protected:
    void SetUp() override {
        OpenContext(540, 960);
        Store::OpenInMemory();
    }
    void TearDown() override { Store::Close(); }

    // The stage with one block a colour, drawn; `points` gets the middle of each block's top on
    // the screen.
    FrameImage Draw(bool symbols, const char* name, std::vector<Vec3>& points) {
        GameManager::SetIsColorSymbolsEnabled(symbols);
        Scene scene;
        AddRenderer(scene);
        StageSet set = StageSet::Build(scene);
        set.gameCamera->SetPriority(20);
        Ship& ship = ShipModel::BuildBig(scene, nullptr);
        ship.grid->levelData = OneOfEachColour();
        ship.grid->LoadLevelData();
        ship.grid->CreateGameBlocks();
        scene.Start();
        DrawEvery(scene);
        scene.Advance(1.0f);
        const FrameImage image = Keep(name);
        points.clear();
        bodies.clear();
        const auto screen = [&ship](Int3 cell, float along) {
            return Camera::Main()->WorldToScreenPoint(ship.grid->transform.TransformPoint(
                {float(cell.x) + 0.5f, 0.5f + BlockMeshes::kTop, float(cell.z) + 1.0f + along}));
        };
        for (const GridBlockPtr& block : ship.grid->levelData->gridBlocks) {
            points.push_back(screen(block->tiles[0].position, 0));
            bodies.push_back(screen(block->tiles[0].position, 0.62f));
        }
        return image;
    }

    // A point of each block's top well clear of its symbol, toward the block's far end.
    std::vector<Vec3> bodies;

    // The pixels of a square `kSide` a side around `p` whose grey differs from `reference`'s
    // pixel (the same place of another picture, or a fixed point on the body) by a clear step.
    static constexpr int kSide = 24;
    template <class Reference>
    static std::vector<bool> Mask(const FrameImage& image, const Vec3& p, Reference reference) {
        std::vector<bool> mask;
        for (int y = -kSide / 2; y < kSide / 2; ++y)
            for (int x = -kSide / 2; x < kSide / 2; ++x) {
                const int px = int(p.x) + x, py = int(p.y) + y;
                mask.push_back(std::fabs(Grey(image.At(px, py)) - reference(px, py)) > 0.18f);
            }
        return mask;
    }
    static int Count(const std::vector<bool>& mask) {
        return int(std::count(mask.begin(), mask.end(), true));
    }
};

TEST_F(BlockSymbolsViewTest, EveryColourWearsItsOwnShapeWithTheSettingOn) {
    std::vector<Vec3> points;
    const FrameImage off = Draw(false, "block_symbols_off", points);
    const FrameImage on = Draw(true, "block_symbols_on", points);
    ASSERT_FALSE(on.IsEmpty() || off.IsEmpty());
    ASSERT_EQ(int(points.size()), kColours);
    std::vector<std::vector<bool>> shapes;
    for (int c = 0; c < kColours; ++c) {
        SCOPED_TRACE(std::string(GridHelper::TileColorName(TileColor(c))));
        const Vec3 p = points[std::size_t(c)];
        const Vec3 clear = bodies[std::size_t(c)];
        const float body = Grey(off.At(int(clear.x), int(clear.y)));
        const auto plain = [body](int, int) { return body; };
        const bool grey = TileColor(c) == TileColor::Gray || TileColor(c) == TileColor::DarkGray;
        if (grey) {
            // The two greys share a hue: their symbols show with the setting off as well.
            shapes.push_back(Mask(off, p, plain));
            EXPECT_GT(Count(shapes.back()), 40);
            EXPECT_GT(Count(Mask(on, p, plain)), 40);
        } else {
            EXPECT_LT(Count(Mask(off, p, plain)), 12) << "nothing on the block with it off";
            // With it on, the symbol is what changed from the picture without it.
            shapes.push_back(Mask(on, p, [&off](int x, int y) { return Grey(off.At(x, y)); }));
            EXPECT_GT(Count(shapes.back()), 40) << "a symbol that stands out in grey";
        }
        // No two shapes alike: they differ in a good share of the pixels either one marks.
        for (int other = 0; other < c; ++other) {
            int differ = 0, either = 0;
            for (std::size_t i = 0; i < shapes[std::size_t(c)].size(); ++i) {
                const bool a = shapes[std::size_t(c)][i], b = shapes[std::size_t(other)][i];
                differ += a != b;
                either += a || b;
            }
            EXPECT_GT(differ, either / 4) << "like " << GridHelper::TileColorName(TileColor(other));
        }
    }
}

}  // namespace
}  // namespace zorvik
