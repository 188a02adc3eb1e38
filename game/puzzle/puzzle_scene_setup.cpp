/*
 * Assembles a puzzle scene from code: a dock, a level loader with its two ship templates, a level
 * controller and, on request, the objects of the game flow. Build fills each choice the options
 * leave empty with a placeholder, and hands the block template on to the default ships and the
 * default dock, so that they deal in the same blocks. A template holds a function that creates its
 * object when given a scene and a parent, so Build itself makes no ship or block. The helpers
 * create the parts and store pointers to them in the components that need them.
 */
#include "game/puzzle/puzzle_scene_setup.h"

#include <string>

#include "engine/input/box_collider.h"
#include "engine/render/animator.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/text_mesh.h"
#include "game/core/game_manager.h"
#include "game/core/gameplay_controller.h"
#include "game/puzzle/placeholder_mesh.h"

namespace zorvik {

namespace {

// Each call makes a new material, so parts share one only where the same pointer is handed on.
MaterialPtr MakeMaterial(const char* name, MaterialKind kind, Rgba color, float smoothness) {
    auto material = std::make_shared<Material>();
    material->name = name;
    material->kind = kind;
    material->color = color;
    material->smoothness = smoothness;
    return material;
}

// The position is relative to the parent. The renderer is returned so that a caller can keep it or
// go on to its object, as the hidden parts do.
MeshRenderer& AddPart(Scene& scene, Transform& parent, const char* name, const Vec3& position,
                      MeshPtr mesh, MaterialPtr material, bool active) {
    GameObject& object = scene.CreateGameObject(name, &parent);
    object.transform.SetLocalPosition(position);
    MeshRenderer& renderer = object.AddComponent<MeshRenderer>();
    renderer.mesh = std::move(mesh);
    renderer.SetMaterial(std::move(material));
    object.SetActive(active);
    return renderer;
}

// The box over a boxed block: closed until "Open", then it sinks away over half a second.
void AddBox(Scene& scene, Transform& root, GameBlock& block) {
    MeshRenderer& box =
        AddPart(scene, root, "Box", {0, 0, 0.5f},
                PlaceholderMesh::Box({0, 0, 0}, {1.0f, 1.0f, 2.0f}, "Box"),
                MakeMaterial("Box", MaterialKind::Lit, Rgba::Hex(0xB5835A), 0.2f), false);
    Animator& animator = box.gameObject.AddComponent<Animator>();
    // Each state writes the whole scale, so Closed undoes whatever Open left. Open's height is 1 -
    // t, 0.5 at a t of 0.5, and stops at 0.02, because a scale of zero would flatten the box into
    // a transform with no inverse.
    animator.states = {
        {"Closed", 0, false, "",
         [](GameObject& o, float) {
             o.transform.SetLocalScale({1, 1, 1});
         }},
        {"Open", 0.5f, false, "",
         [](GameObject& o, float t) {
             o.transform.SetLocalScale({1, std::max(0.02f, 1 - t), 1});
         }},
    };
    animator.transitions = {{"", "Open", "Open"}};
    block.boxObject = &box.gameObject;
}

// Makes every look a block can take as a child part. Only the body starts active; the spawner,
// static, box and link parts are made hidden, and the block gets a pointer to each.
GameBlock& BuildPlaceholderBlock(Scene& scene, Transform* parent) {
    GameObject& root = scene.CreateGameObject("Game Block", parent);
    GameBlock& block = root.AddComponent<GameBlock>();
    BoxCollider& collider = root.AddComponent<BoxCollider>();
    // The model's origin is the centre of tile 0's cell; its body reaches forward over tile 1.
    collider.center = {0, 0, 0.5f};
    // Centred at z 0.5 and 2 long, the collider runs from -0.5 to 1.5, which is both cells in
    // full.
    collider.size = {1, 1, 2};
    block.collider = &collider;
    block.movableMaterial = MakeMaterial("Movable", MaterialKind::Lit, Rgba::White(), 0.45f);
    block.unmovableMaterial = MakeMaterial("Unmovable", MaterialKind::Lit, Rgba::White(), 0.05f);
    block.outlineMaterial = MakeMaterial("Outline", MaterialKind::Outline, Rgba::White(), 0.0f);
    // The body falls 0.08 short of its cells each way, so a gap shows between neighbours although
    // their colliders meet.
    block.meshRenderer = &AddPart(scene, root.transform, "Body", {0, 0, 0.5f},
                                  PlaceholderMesh::Box({0, 0, 0}, {0.92f, 0.92f, 1.92f}, "Body"),
                                  block.movableMaterial, true);
    // The shells nest by size: the body is 0.92 wide, this one 0.96 and the box 1, so a larger one
    // hides what it covers and no faces coincide to flicker.
    MeshRenderer& spawner =
        AddPart(scene, root.transform, "Spawner", {0, 0, 0.5f},
                PlaceholderMesh::Box({0, 0, 0}, {0.96f, 0.96f, 1.96f}, "Spawner"),
                MakeMaterial("Spawner", MaterialKind::Lit, Rgba::Hex(0x3D4C5C), 0.3f), false);
    // As a child of the spawner part the counter shows and hides with it. At y 0.5 it sits 0.02
    // above the shell's top, which is at 0.48.
    GameObject& counter = scene.CreateGameObject("Counter", &spawner.transform);
    counter.transform.SetLocalPosition({0, 0.5f, 0});
    block.spawnerText = &counter.AddComponent<TextMesh>();
    block.spawnerText->characterSize = 0.4f;
    block.spawnerObject = &spawner.gameObject;
    // Unlike the other shells this one is a cube at the origin, so it covers tile 0's cell alone.
    block.staticObject =
        &AddPart(scene, root.transform, "Static", {0, 0, 0},
                 PlaceholderMesh::Box({0, 0, 0}, {0.96f, 0.96f, 0.96f}, "Static"),
                 MakeMaterial("Static", MaterialKind::Lit, Rgba::White(), 0.1f), false)
             .gameObject;
    AddBox(scene, root.transform, block);
    // The link spans y 0.45 to 0.55 while the body's top is at 0.46, so most of it stands out
    // above the block.
    block.connectorObject =
        &AddPart(scene, root.transform, "Link", {0, 0.5f, 0.5f},
                 PlaceholderMesh::Box({0, 0, 0}, {0.3f, 0.1f, 0.6f}, "Link"),
                 MakeMaterial("Link", MaterialKind::Lit, Rgba::Hex(0xE8C547), 0.6f), false)
             .gameObject;
    block.popParticlePrefab = PuzzleSceneSetup::PlaceholderPop();
    return block;
}

ParticleSystem& BuildPlaceholderPop(Scene& scene, Transform* parent) {
    GameObject& object = scene.CreateGameObject("Pop", parent);
    ParticleSystem& particles = object.AddComponent<ParticleSystem>();
    particles.settings.duration = 0.6f;
    particles.settings.bursts = {{0.0f, 16}};
    // The longest lifetime equals the duration, so particles of the burst at time 0 are gone by
    // the end of the run.
    particles.settings.startLifetime = {0.3f, 0.6f};
    particles.settings.startSpeed = {1.5f, 3.0f};
    return particles;
}

Ship& BuildPlaceholderShip(Scene& scene, Transform* parent, GridLevelData::ShipType type,
                           const Template<GameBlock>& block) {
    const bool big = type == GridLevelData::ShipType::Big;
    GameObject& root = scene.CreateGameObject(big ? "Big Ship" : "Small Ship", parent);
    Ship& ship = root.AddComponent<Ship>();
    const Vec3 deck = big ? Vec3{7, 1, 9} : Vec3{5, 1, 5};
    // Raised by half its height, the hull stands on the ship's origin with its top at y 1.
    AddPart(scene, root.transform, "Hull", {0, 0.5f, 0},
            PlaceholderMesh::Box({0, 0, 0}, deck, "Hull"),
            MakeMaterial("Hull", MaterialKind::Lit, Rgba::Hex(0x8B5A3C), 0.3f), true);
    GameObject& gridObject = scene.CreateGameObject("Grid", &root.transform);
    gridObject.transform.SetLocalPosition(big ? PuzzleSceneSetup::kBigGridPosition
                                              : PuzzleSceneSetup::kSmallGridPosition);
    GridController& grid = gridObject.AddComponent<GridController>();
    grid.gameBlockPrefab = block;
    grid.boxed = false;  // blocks spawned in play are never boxed (the solver relies on it)
    ship.grid = &grid;
    return ship;
}

}  // namespace

Template<ParticleSystem> PuzzleSceneSetup::PlaceholderPop() {
    return {&BuildPlaceholderPop};
}

Template<GameBlock> PuzzleSceneSetup::PlaceholderBlock() {
    return {&BuildPlaceholderBlock};
}

Template<Ship> PuzzleSceneSetup::PlaceholderShip(GridLevelData::ShipType type,
                                                 Template<GameBlock> block) {
    // Captured by value: the function runs when a ship is wanted, long after these parameters are
    // gone.
    return Template<Ship>([type, block](Scene& scene, Transform* parent) -> Ship& {
        return BuildPlaceholderShip(scene, parent, type, block);
    });
}

Dock& PuzzleSceneSetup::BuildDock(Scene& scene, Template<GameBlock> block) {
    GameObject& object = scene.CreateGameObject("Dock");
    object.transform.SetPosition(kDockPosition);
    Dock& dock = object.AddComponent<Dock>();
    // The 3 in the slot position is the middle index of seven, which puts that slot's block at x
    // 0; another number of slots needs another middle.
    for (int i = 0; i < kDockSlots; ++i) {
        GameObject& slot = scene.CreateGameObject("Slot " + std::to_string(i), &object.transform);
        // A block rests half a cell left of its slot's point, so the points sit half a cell right
        // of the block centres; the seven blocks stand side by side, centred on the ship.
        slot.transform.SetLocalPosition({(float(i) - 3.0f) * kSlotSpacing + 0.5f, 0, 0});
        dock.dockSlots.push_back({true, &slot.transform, nullptr});
    }
    dock.gameBlockPrefab = std::move(block);
    return dock;
}

PuzzleScene PuzzleSceneSetup::Build(Scene& scene, Options options) {
    Scene::HookBatch batch(scene);  // every field is set before any of these wakes
    // The block template is settled first, because the default ships and dock below take it.
    if (!options.blockTemplate) options.blockTemplate = PlaceholderBlock();
    if (!options.smallShip)
        options.smallShip = PlaceholderShip(GridLevelData::ShipType::Small, options.blockTemplate);
    if (!options.bigShip)
        options.bigShip = PlaceholderShip(GridLevelData::ShipType::Big, options.blockTemplate);

    PuzzleScene result;
    // A dock passed in is used as it stands and keeps its own block template.
    result.dock = options.dock ? options.dock : &BuildDock(scene, options.blockTemplate);

    GameObject& levels = scene.CreateGameObject("Levels");
    LevelLoader& loader = levels.AddComponent<LevelLoader>();
    loader.dock = result.dock;
    loader.smallShipPrefab = options.smallShip;
    loader.bigShipPrefab = options.bigShip;
    GridLevelController& controller = levels.AddComponent<GridLevelController>();
    controller.levels = std::move(options.levels);
    controller.levelLoader = &loader;
    result.levelLoader = &loader;
    result.levelController = &controller;

    // Without the game flow, the two flow pointers in the result are not set here, so a caller
    // must not count on them.
    if (options.withGameFlow) {
        GameObject& flow = scene.CreateGameObject("Game");
        GameplayController& gameplay = flow.AddComponent<GameplayController>();
        gameplay.levelController = &controller;
        GameManager& manager = flow.AddComponent<GameManager>();
        manager.gameplayController = &gameplay;
        result.gameManager = &manager;
        result.gameplayController = &gameplay;
    }
    // The result holds plain pointers to objects created in the scene, so it must not be used
    // after they are destroyed.
    return result;
}

}  // namespace zorvik
