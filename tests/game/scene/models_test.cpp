/*
 * Builds the block, the ships and the stage in code and measures them against the grid cells, dock
 * slots and deck height that play relies on. Each case gets its own Scene, starts it, steps it
 * where a model needs frames to settle or animate, and then reads bounds and transforms. The first
 * tests look at single models; the departure test joins the stage to a LevelLoader and follows a
 * ship frame by frame as the next level replaces it. Expected values come partly from the models'
 * own constants, so changing a constant moves the model and the expectation together.
 */
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/render/animator.h"
#include "engine/render/mesh_renderer.h"
#include "game/puzzle/level_loader.h"
#include "game/scene/models/block_meshes.h"
#include "game/scene/models/dock_tray_mesh.h"
#include "game/scene/models/game_block_model.h"
#include "game/scene/models/ship_dresser.h"
#include "game/scene/models/ship_meshes.h"
#include "game/scene/models/ship_model.h"
#include "game/scene/models/stage_set.h"

namespace zorvik {
namespace {

// Gives the renderer's box in the coordinates of `space`. Only the two extreme corners are
// converted, which is right as long as `space` is not turned against the world axes; after a turn
// they would no longer be the smallest and largest corners. A world minimum of z 4.5 seen from a
// block at z 5 becomes -0.5.
Bounds BoundsIn(const MeshRenderer& renderer, const Transform& space) {
    const Bounds world = renderer.WorldBounds();
    return Bounds::FromMinMax(space.InverseTransformPoint(world.Min()),
                              space.InverseTransformPoint(world.Max()));
}

TEST(GameBlockModelTest, TheBodyCoversBothCellsFromTileZeroForward) {
    Scene scene;
    GameBlock& block = GameBlockModel::Prefab().Instantiate(scene);
    scene.Start();
    ASSERT_TRUE(block.meshRenderer && block.collider && block.spawnerObject && block.spawnerText &&
                block.staticObject && block.boxObject && block.connectorObject);
    ASSERT_TRUE(block.movableMaterial && block.unmovableMaterial && block.outlineMaterial);
    EXPECT_EQ(block.outlineMaterial->kind, MaterialKind::Outline);
    const Bounds body = BoundsIn(*block.meshRenderer, block.transform);
    // Cells are one unit and centred on whole numbers: the first spans -0.5 to 0.5 and the second
    // 0.5 to 1.5, so the body runs from -0.5 to 1.5.
    EXPECT_NEAR(body.Min().z, -0.5f, 0.05f);
    EXPECT_NEAR(body.Max().z, 1.5f, 0.05f);
    EXPECT_NEAR(body.center.x, 0.0f, 1e-3f);
    EXPECT_LT(body.Max().y, 0.5f) << "inside its cell";
    // Centre 0.5 and length 2 give the collider the same -0.5 to 1.5 along z, so a tap on either
    // cell hits the block.
    EXPECT_EQ(block.collider->center, Vec3(0, 0, 0.5f));
    EXPECT_EQ(block.collider->size, Vec3(1, 1, 2));
    // Only the body shows until Initialize picks the parts of the block's kind.
    EXPECT_TRUE(block.meshRenderer->gameObject.IsActiveSelf());
    for (GameObject* part :
         {block.spawnerObject, block.staticObject, block.boxObject, block.connectorObject})
        EXPECT_FALSE(part->IsActiveSelf()) << part->name;
    // The static body is one cell, centred on the origin.
    const Bounds stone =
        BoundsIn(*block.staticObject->GetComponent<MeshRenderer>(), block.transform);
    // Strictly less than a cell, so static blocks in neighbouring cells along z keep a gap between
    // them.
    EXPECT_LT(stone.Size().z, 1.0f);
    EXPECT_NEAR(stone.center.z, 0, 0.02f);
}

TEST(GameBlockModelTest, TheCrateOpensOnTheOpenTrigger) {
    Scene scene;
    GameBlock& block = GameBlockModel::Prefab().Instantiate(scene);
    block.boxObject->SetActive(true);
    scene.Start();
    // One frame is stepped before the closed pose is read, so a crate that opened without its
    // trigger would already be starting to move.
    scene.Step(1.0f / 60);
    Animator* animator = block.boxObject->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    Transform* lid = block.boxObject->transform.Find("Lid");
    ASSERT_NE(lid, nullptr);
    // Quat{1, 0, 0, 0} is the identity, w first, so the angle is how many degrees the lid has
    // turned from rest. It is read in local space, where the squashing of the box around it does
    // not count.
    EXPECT_LT(Angle(lid->LocalRotation(), Quat{1, 0, 0, 0}), 0.5f) << "closed at first";
    EXPECT_TRUE(animator->SetTrigger("Open"));
    // Waits slightly longer than the opening lasts, so that the end pose is measured and not the
    // last moments of the movement.
    scene.Advance(GameBlockModel::kOpenTime + 0.05f);
    EXPECT_NEAR(Angle(lid->LocalRotation(), Quat{1, 0, 0, 0}), 115.0f, 1.0f);
    EXPECT_LT(block.boxObject->transform.LocalScale().y, 0.1f) << "the walls have sunk away";
}

TEST(GameBlockModelTest, ThePopEffectBurstsWhereItIsPlayedAndFades) {
    Scene scene;
    GameBlock& block = GameBlockModel::Prefab().Instantiate(scene);
    scene.Start();
    // The place is chosen away from the block, which stands elsewhere: particles left at the
    // origin would be about 5.4 units from (2, 3, 4), far over the 0.5 allowed below.
    ParticleSystem& pop = block.popParticlePrefab.Instantiate(Vec3{2, 3, 4}, Quat{1, 0, 0, 0});
    pop.Play();
    scene.Step(1.0f / 60);
    // Without this the loop over the particles would pass on an empty burst.
    ASSERT_FALSE(pop.Particles().empty());
    for (const auto& p : pop.Particles()) EXPECT_LT(glm::length(p.position - Vec3{2, 3, 4}), 0.5f);
    scene.Advance(1.0f);
    EXPECT_TRUE(pop.Particles().empty());
    EXPECT_FALSE(pop.IsAliveEffect());
}

TEST(ShipModelTest, TheShipFitsAndCentresTheGridItCarries) {
    // Both ships are given both sizes, so each hull has to follow the grid it carries and not a
    // size fixed by the ship's type.
    for (auto build : {&ShipModel::BuildSmall, &ShipModel::BuildBig}) {
        for (const Int3 size : {Int3{4, 1, 4}, Int3{6, 4, 8}}) {
            Scene scene;
            Ship& ship = build(scene, nullptr);
            scene.Start();
            ship.grid->CreateNewGrid(size);
            // The grid is made after Start, so the ship needs a frame to fit itself to the new
            // size before anything is measured.
            scene.Step(1.0f / 60);
            const Vec3 grid = ship.grid->transform.LocalPosition();
            // Cells are counted from the grid's corner, so moving it back by half its size centres
            // the box on the ship: a 6 by 8 grid sits at x -3 and z -4.
            EXPECT_FLOAT_EQ(grid.x, -size.x * 0.5f);
            EXPECT_FLOAT_EQ(grid.z, -size.z * 0.5f);
            EXPECT_FLOAT_EQ(grid.y, ShipMeshes::kDeckHeight);
            const ShipDresser& dresser = *ship.GetComponent<ShipDresser>();
            const Bounds hull = dresser.hull->mesh->LocalBounds();
            // The hull must reach 0.3 past the box: over 3.3 from the centre for a grid 6 wide.
            EXPECT_GT(hull.Max().x, size.x * 0.5f + 0.3f) << "room on deck beside the box";
            EXPECT_LT(hull.Min().z, -size.z * 0.5f - 0.3f);
            EXPECT_GT(hull.Max().z, size.z * 0.5f + 0.3f);
            const Bounds frame = dresser.frame->mesh->LocalBounds();
            EXPECT_NEAR(frame.Max().y, float(size.y), 0.1f) << "the outline is as tall as the box";
        }
    }
}

TEST(StageSetTest, TheDockHasSevenSlotsRestingBlocksInTheRecesses) {
    Scene scene;
    const StageSet set = StageSet::Build(scene);
    scene.Start();
    // An ASSERT, because the loop below asks for every slot up to kSlots.
    ASSERT_EQ(set.dock->dockSlots.size(), std::size_t(DockTrayMesh::kSlots));
    for (int i = 0; i < DockTrayMesh::kSlots; ++i) {
        // The body of a resting block: half a cell along its forward from the resting point.
        const Vec3 rest = set.dock->RestingPosition(i);
        // A block's origin is the centre of its first cell, so the middle of its two-cell body
        // lies half a unit along its forward axis, turned by the slot's rotation. That point, not
        // the resting point, has to be over the recess.
        const Vec3 body = rest + set.dock->RestingRotation(i) * Vec3{0, 0, 0.5f};
        const Vec3 expected = set.dock->transform.TransformPoint(DockTrayMesh::SlotCenter(i));
        EXPECT_NEAR(body.x, expected.x, 1e-3f) << "slot " << i;
        EXPECT_NEAR(body.z, expected.z, 1e-3f) << "slot " << i;
        EXPECT_NEAR(body.y - BlockMeshes::kTop, expected.y + 0.02f, 0.05f)
            << "standing on the floor";
    }
    // A ship leaving toward the camera passes under the tray, even with the tallest box.
    EXPECT_GT(StageSet::kDockPosition.y - 0.75f, ShipMeshes::kDeckHeight + 4.0f);
    // The set's parts must refer to the very camera and brain that the set hands out, or they
    // would steer a different view from the one on screen.
    EXPECT_EQ(set.performance->mainCamera.Get(), set.gameCamera);
    EXPECT_EQ(set.cameraController->brain.Get(), set.brain);
}

}  // namespace
}  // namespace zorvik

namespace zorvik {
namespace {

// A stage with only its size and ship type filled in; the rest keeps its defaults. Each call makes
// new data, so no two loads share a stage.
std::shared_ptr<GridLevelData> EmptyStage(Int3 size, GridLevelData::ShipType ship) {
    auto data = std::make_shared<GridLevelData>();
    data->resolution = size;
    data->shipType = ship;
    return data;
}

// Everything a ship shows, in world space.
Bounds ShipBounds(const Ship& ship) {
    // The union starts from the hull's own box, not from an empty one at the origin, which would
    // stretch the result. The ship must have a ShipDresser.
    const ShipDresser& dresser = *ship.GetComponent<ShipDresser>();
    Bounds all = dresser.hull->WorldBounds();
    all.Encapsulate(dresser.cabin->WorldBounds());
    all.Encapsulate(dresser.frame->WorldBounds());
    return all;
}

// `size` is in cells, with y as the height of the box on deck.
struct ShipShape {
    GridLevelData::ShipType type;
    Int3 size;
};

// The tallest and the widest stages each ship type carries.
const ShipShape kShipShapes[] = {{GridLevelData::ShipType::Big, {6, 4, 8}},
                                 {GridLevelData::ShipType::Big, {6, 2, 8}},
                                 {GridLevelData::ShipType::Small, {4, 4, 4}},
                                 {GridLevelData::ShipType::Small, {4, 1, 4}}};

// A ship that leaves never passes under the dock: seen from above, a hull sliding beneath the
// tray looks as though it sails through it.
TEST(ShipDepartureTest, ALeavingShipStaysClearOfTheDock) {
    for (const ShipShape& shape : kShipShapes) {
        SCOPED_TRACE(std::to_string(shape.size.y) + " high");
        Scene scene;
        const StageSet set = StageSet::Build(scene);
        LevelLoader& loader = scene.CreateGameObject("Loader").AddComponent<LevelLoader>();
        // The loader gets the stage's parts before Start, and so before the first level is loaded.
        set.Install(loader);
        scene.Start();
        loader.LoadLevel(EmptyStage(shape.size, shape.type));
        scene.Advance(4.5f);
        // Held before the second load, which puts another ship in activeShip. The Ref turns false
        // once the ship is destroyed, and that is how the loop below knows it has gone.
        const Ref<Ship> leaving = loader.activeShip;
        loader.LoadLevel(EmptyStage({2, 1, 2}, GridLevelData::ShipType::Small));
        const Bounds tray = set.dock->GetComponentInChildren<MeshRenderer>()->WorldBounds();
        int frames = 0;
        for (; leaving && frames < 200; ++frames) {
            const Bounds ship = ShipBounds(*leaving);
            // Height is left out on purpose: a hull well below the tray still counts. Two spans
            // overlap when each begins before the other ends, so x from 1 to 5 meets 4 to 9 but
            // not 6 to 9, and both x and z have to overlap.
            const bool overlapsFromAbove =
                ship.Min().x < tray.Max().x && ship.Max().x > tray.Min().x &&
                ship.Min().z < tray.Max().z && ship.Max().z > tray.Min().z;
            ASSERT_FALSE(overlapsFromAbove) << "under the dock " << float(frames) / 60 << " s in";
            scene.Step(1.0f / 60);
        }
        // The loop also stops at 200 frames, so a ship that never leaves fails here instead of
        // hanging the test. The next line wants it gone in under 130 frames, about 2.2 seconds.
        EXPECT_FALSE(leaving) << "the ship has sailed off";
        EXPECT_LT(frames, 130);
    }
}

// The cabin stands above the box on deck for every stage a ship carries, so the cargo never hides
// it; its windows are panes of their own, not a dark wash over the wall.
TEST(ShipModelTest, TheCabinRisesAboveTheBoxItCarries) {
    for (const ShipShape& shape : kShipShapes) {
        SCOPED_TRACE(std::to_string(shape.size.y) + " high");
        Scene scene;
        Ship& ship = shape.type == GridLevelData::ShipType::Big
                         ? ShipModel::BuildBig(scene, nullptr)
                         : ShipModel::BuildSmall(scene, nullptr);
        // The grid is loaded before Start this time, so the ship meets its cargo's size on its
        // first frame.
        ship.grid->levelData = EmptyStage(shape.size, shape.type);
        ship.grid->LoadLevelData();
        scene.Start();
        scene.Step(1.0f / 60);
        const ShipDresser& dresser = *ship.GetComponent<ShipDresser>();
        const float boxTop = dresser.frame->WorldBounds().Max().y;
        // The wall's top is worked out from the ship's own measures while boxTop is a world
        // height, so comparing them takes the ship's origin to be at world height 0.
        const float cabinWall =
            ShipMeshes::kDeckHeight + ShipMeshes::CabinHeight(dresser.style, shape.size);
        EXPECT_GT(cabinWall, boxTop + 0.4f);
    }
}

}  // namespace
}  // namespace zorvik
