// Ships dressed ahead: the meshes made on the worker are the ones the ship would have made itself,
// in the paint of the moment it is dressed, and a ship that comes in wears its stage from its
// first frame.

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/render/mesh_renderer.h"
#include "engine/store/store.h"
#include "game/puzzle/grid_level_controller.h"
#include "game/puzzle/level_loader.h"
#include "game/scene/models/block_meshes.h"
#include "game/scene/models/block_symbols.h"
#include "game/scene/models/ship_dresser.h"
#include "game/scene/models/ship_fittings.h"
#include "game/scene/models/ship_meshes.h"
#include "game/scene/models/ship_preparer.h"
#include "game/scene/models/stage_set.h"
#include "tests/engine/render/gl_fixture.h"

namespace zorvik {
namespace {

// Sizes are asserted first, so the loop can index both meshes with one counter. Values must be
// exactly equal, not just close, because both meshes should come from the same calculation. A
// fatal failure leaves only this helper; the calling test goes on to its next mesh.
void ExpectSameMesh(const MeshPtr& made, const MeshPtr& expected, const char* what) {
    ASSERT_TRUE(made && expected) << what;
    ASSERT_EQ(made->vertices.size(), expected->vertices.size()) << what;
    ASSERT_EQ(made->indices, expected->indices) << what;
    for (std::size_t i = 0; i < made->vertices.size(); ++i) {
        const Vertex& a = made->vertices[i];
        const Vertex& b = expected->vertices[i];
        ASSERT_EQ(a.position, b.position) << what << " vertex " << i;
        ASSERT_EQ(a.color.r, b.color.r) << what << " vertex " << i;
        ASSERT_EQ(a.color.g, b.color.g) << what << " vertex " << i;
        ASSERT_EQ(a.color.b, b.color.b) << what << " vertex " << i;
    }
}

// The expected meshes are made at the moment of the call, in the paint set at that time. A set
// kept from before a change of paint therefore fails the comparison.
void ExpectFitting(const ShipFittings::Set& set, ShipStyle style, Int3 size) {
    ExpectSameMesh(set.hull, ShipMeshes::Hull(style, size), "hull");
    ExpectSameMesh(set.cabin, ShipMeshes::Cabin(style, size), "cabin");
    ExpectSameMesh(set.frame, ShipMeshes::GridFrame(size), "frame");
}

class ShipFittingsTest : public ::testing::Test {
protected:
    // Fittings and paint are static and outlive a test, so they are reset both before and after:
    // neither what an earlier test left nor what this one leaves can change a result.
    ShipFittingsTest() {
        ShipFittings::Clear();
        ShipMeshes::ResetPaint();
    }
    ~ShipFittingsTest() override {
        ShipFittings::Clear();
        ShipMeshes::ResetPaint();
    }
};

TEST_F(ShipFittingsTest, PreparedMeshesAreMadeOnTheWorkerAndMatchTheShipsOwn) {
    struct Case {
        ShipStyle style;
        Int3 size;
    };
    for (const Case& c : {Case{ShipStyle::Big, {6, 4, 8}}, Case{ShipStyle::Small, {4, 1, 4}},
                          Case{ShipStyle::Big, {3, 2, 9}}}) {
        ShipFittings::Prepare(c.style, c.size);
        // Waits for the prepared work to finish. Without it the readiness check below would depend
        // on how fast the worker happened to be.
        ShipFittings::Settle();
        EXPECT_TRUE(ShipFittings::IsReady(c.style, c.size));
        // The counter is compared with its own earlier value, so whatever other cases added to it
        // does not matter.
        const int before = ShipFittings::MadeInPlace();
        const ShipFittings::Set set = ShipFittings::Take(c.style, c.size);
        EXPECT_EQ(ShipFittings::MadeInPlace(), before) << "nothing left to make on the game thread";
        ExpectFitting(set, c.style, c.size);
    }
}

TEST_F(ShipFittingsTest, AShipNobodyPreparedIsMadeAtOnce) {
    EXPECT_FALSE(ShipFittings::IsReady(ShipStyle::Small, {5, 3, 5}));
    const int before = ShipFittings::MadeInPlace();
    const ShipFittings::Set set = ShipFittings::Take(ShipStyle::Small, {5, 3, 5});
    // One each for the hull, the cabin and the frame, since nothing was prepared for this size.
    EXPECT_EQ(ShipFittings::MadeInPlace(), before + 3);
    ExpectFitting(set, ShipStyle::Small, {5, 3, 5});
    // Kept: the same ship dressed again gets the same meshes.
    EXPECT_EQ(ShipFittings::Take(ShipStyle::Small, {5, 3, 5}).hull, set.hull);
}

// A theme bought after the meshes were prepared must not bring the ship in in the old paint.
TEST_F(ShipFittingsTest, APaintChangedAfterPreparingIsTheOneWorn) {
    ShipFittings::Prepare(ShipStyle::Big, {6, 2, 8});
    ShipFittings::Settle();
    ShipMeshes::Paint paint = ShipMeshes::DefaultPaint(ShipStyle::Big);
    paint.side = Rgba::Hex(0x11aa22);
    ShipMeshes::SetPaint(ShipStyle::Big, paint);
    // Nothing was cleared by hand: changing the paint is enough to make the prepared set count as
    // not ready.
    EXPECT_FALSE(ShipFittings::IsReady(ShipStyle::Big, {6, 2, 8}));
    ExpectFitting(ShipFittings::Take(ShipStyle::Big, {6, 2, 8}), ShipStyle::Big, {6, 2, 8});
}

// Holds no blocks, only the box size and the kind of ship, which is what the fittings are chosen
// by.
std::shared_ptr<GridLevelData> EmptyStage(Int3 size, GridLevelData::ShipType ship) {
    auto data = std::make_shared<GridLevelData>();
    data->resolution = size;
    data->shipType = ship;
    return data;
}

// The ship is dressed once, for its own stage, before any frame shows it: not first for a
// stand-in box and again a frame later.
TEST_F(ShipFittingsTest, AShipBroughtInIsDressedForItsStageWhenItIsMade) {
    Scene scene;
    const StageSet set = StageSet::Build(scene);
    LevelLoader& loader = scene.CreateGameObject("Loader").AddComponent<LevelLoader>();
    // The loader is given the stage's objects before the scene starts and before any level is
    // loaded.
    set.Install(loader);
    scene.Start();
    ShipFittings::Prepare(ShipStyle::Small, {3, 2, 5});
    ShipFittings::Settle();
    // Read after the worker is done and before the load. Dressing the ship first for a box of
    // another size would have to make meshes on the spot and so raise this count.
    const int before = ShipFittings::MadeInPlace();
    loader.LoadLevel(EmptyStage({3, 2, 5}, GridLevelData::ShipType::Small));
    const ShipDresser& dresser = *loader.activeShip->GetComponent<ShipDresser>();
    EXPECT_EQ(dresser.FittedResolution(), (Int3{3, 2, 5}));
    EXPECT_EQ(ShipFittings::MadeInPlace(), before) << "it wore what was prepared";
    // The grid is centred on the ship: half of 3 cells is 1.5 and half of 5 is 2.5, both negative
    // because the grid's origin is its corner. Its height is that of the deck.
    EXPECT_EQ(loader.activeShip->grid->transform.LocalPosition(),
              (Vec3{-1.5f, ShipMeshes::kDeckHeight, -2.5f}));
    ExpectSameMesh(dresser.hull->mesh, ShipMeshes::Hull(ShipStyle::Small, {3, 2, 5}), "hull");
}

// The size of the mesh's raw vertex and index data, with 32-bit indices, for comparison with the
// renderer's own total.
std::size_t BytesOf(const MeshPtr& mesh) {
    return mesh->vertices.size() * sizeof(Vertex) + mesh->indices.size() * sizeof(std::uint32_t);
}

class ShipPreparerTest : public testing::GlTest {
protected:
    void SetUp() override {
        // The context is opened first, as the renderer added in the test needs one to upload to.
        OpenContext();
        Store::OpenInMemory();
        ShipFittings::Clear();
    }
    void TearDown() override {
        ShipFittings::Clear();
        Store::Close();
    }
};

// Before any stage is shown, the ship it comes on and the blocks' shared parts are made and on
// the GPU.
TEST_F(ShipPreparerTest, TheComingShipAndTheBlocksPartsAreOnTheGpuBeforeTheStageLoads) {
    Scene scene;
    Renderer& renderer = AddRenderer(scene);
    GridLevelController& levels =
        scene.CreateGameObject("Levels").AddComponent<GridLevelController>();
    // One group with a single stage, so the ship to be prepared is known: big, 5 by 3 by 7.
    levels.levels = {{{EmptyStage({5, 3, 7}, GridLevelData::ShipType::Big)}}};
    scene.CreateGameObject("Preparer").AddComponent<ShipPreparer>().levels = &levels;
    scene.Start();
    // The preparer asks for the ship from within a frame, so waiting for the worker and stepping
    // the scene alternate. The limit of 40 frames turns a ship that never comes into a failed
    // assertion below, not an endless loop.
    for (int frame = 0; frame < 40 && !ShipFittings::IsReady(ShipStyle::Big, {5, 3, 7}); ++frame) {
        ShipFittings::Settle();
        scene.Step(1.0f / 60);
    }
    ASSERT_TRUE(ShipFittings::IsReady(ShipStyle::Big, {5, 3, 7}));
    // Being ready only means the meshes exist. These extra frames give the renderer time to send
    // them up, after which its queue must be empty.
    for (int frame = 0; frame < 10; ++frame) scene.Step(1.0f / 60);
    EXPECT_EQ(renderer.UploadsAheadPending(), 0u);
    const ShipFittings::Set ship = ShipFittings::Take(ShipStyle::Big, {5, 3, 7});
    // The sum counts each mesh once and is compared exactly, so a missing part, a second copy or
    // an unexpected extra mesh on the GPU would each show as a difference.
    std::size_t expected = BytesOf(ship.hull) + BytesOf(ship.cabin) + BytesOf(ship.frame);
    for (const MeshPtr& mesh :
         {BlockMeshes::Domino(), BlockMeshes::StaticBlock(), BlockMeshes::Spawner(),
          BlockMeshes::Crate(), BlockMeshes::CrateLid(), BlockMeshes::Link()})
        expected += BytesOf(mesh);
    for (const MeshPtr& symbol : BlockSymbols::All()) expected += BytesOf(symbol);
    EXPECT_EQ(renderer.MeshBytes(), expected) << "nothing is drawn, yet all of them went up";
}

}  // namespace
}  // namespace zorvik
