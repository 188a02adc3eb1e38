/*
 * Assembles a puzzle block as a tree of objects under one root and hands the GameBlock pointers to
 * the parts it switches between. Build adds the body, static, spawner, crate, link and symbol in
 * turn, most of them through AddPart, and leaves all but the body hidden. Meshes and materials
 * come from the shared block libraries, and the crate's opening is a pose function driven by an
 * animator.
 */
#include "game/scene/models/game_block_model.h"

#include "engine/input/box_collider.h"
#include "engine/render/animator.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/text_mesh.h"
#include "game/scene/models/block_looks.h"
#include "game/scene/models/block_meshes.h"
#include "game/scene/models/block_symbols.h"
#include "game/scene/models/effects.h"

namespace zorvik {

namespace {

// The position is local to the parent, so a part nested under another moves, scales and hides with
// it.
MeshRenderer& AddPart(Scene& scene, Transform& parent, const char* name, const Vec3& position,
                      const MeshPtr& mesh, const MaterialPtr& material, bool active) {
    GameObject& object = scene.CreateGameObject(name, &parent);
    object.transform.SetLocalPosition(position);
    MeshRenderer& renderer = object.AddComponent<MeshRenderer>();
    renderer.mesh = mesh;
    renderer.SetMaterial(material);
    object.SetActive(active);
    return renderer;
}

// The lid swings up on its hinge and the walls sink away, so the block inside shows.
void OpenCrate(GameObject& crate, float t) {
    // Eases out, fast first and slow at the end: t = 0.5 gives 0.75, which puts the lid at about
    // 86 of its 115 degrees.
    const float eased = 1 - (1 - t) * (1 - t);
    if (Transform* lid = crate.transform.Find("Lid")) lid->SetLocalEulerAngles({0, 0, 115 * eased});
    // The walls wait until t = 0.3, when the lid is already past 58 degrees, and then sink over
    // the remaining 0.7. At t = 0.65 they are halfway down.
    const float sink = Clamp01((t - 0.3f) / 0.7f);
    // The height stops at 0.02 so that the scale never reaches zero, which would flatten the
    // crate's transform beyond inverting.
    crate.transform.SetLocalScale({1 + 0.08f * sink, std::max(0.02f, 1 - sink), 1 + 0.04f * sink});
}

void AddCrate(Scene& scene, Transform& root, GameBlock& block) {
    MeshRenderer& crate =
        AddPart(scene, root, "Box", {0, 0, 0.5f}, BlockMeshes::Crate(), BlockLooks::Crate(), true);
    crate.receiveShadows = true;
    // The lid's origin is its hinge at the crate's left edge, so turning it about Z swings it
    // open. Its name must stay "Lid", since OpenCrate finds it by that name.
    MeshRenderer& lid = AddPart(scene, crate.transform, "Lid", {-0.52f, 0.45f, 0},
                                BlockMeshes::CrateLid(), BlockLooks::Crate(), true);
    GameObject& mark = scene.CreateGameObject("Mark", &lid.transform);
    // Cancels the hinge's offset of -0.52, so the mark sits over the middle of the crate.
    mark.transform.SetLocalPosition({0.52f, 0.065f, 0});
    // Lying on the lid, reading from above with its top toward the block's forward.
    mark.transform.SetLocalRotation(LookRotation({0, -1, 0}, {0, 0, 1}));
    TextMesh& text = mark.AddComponent<TextMesh>();
    text.text = "?";
    text.characterSize = 0.62f;
    text.color = Rgba::Hex(0xfff3d6);

    Animator& animator = crate.gameObject.AddComponent<Animator>();
    // The closed state applies the same pose at t = 0, which lays the lid flat and restores full
    // size after an opening.
    animator.states = {
        {"Closed", 0, false, "", [](GameObject& o, float) { OpenCrate(o, 0); }},
        {"Open", GameBlockModel::kOpenTime, false, "", OpenCrate},
    };
    animator.transitions = {{"", "Open", "Open"}};
    // Hiding the crate's own object hides the lid and mark below it too, so those stay active
    // themselves.
    crate.gameObject.SetActive(false);
    block.boxObject = &crate.gameObject;
}

}  // namespace

GameBlock& GameBlockModel::Build(Scene& scene, Transform* parent) {
    GameObject& root = scene.CreateGameObject("Game Block", parent);
    GameBlock& block = root.AddComponent<GameBlock>();
    BoxCollider& collider = root.AddComponent<BoxCollider>();
    collider.center = {0, 0, 0.5f};
    // Centred half a cell forward, the box runs from -0.5 to 1.5 along Z and so covers both tiles'
    // cells.
    collider.size = {1, 1, 2};
    block.collider = &collider;

    block.movableMaterial = BlockLooks::Movable();
    block.unmovableMaterial = BlockLooks::Unmovable();
    block.outlineMaterial = BlockLooks::Outline();
    block.meshRenderer = &AddPart(scene, root.transform, "Body", {0, 0, 0.5f},
                                  BlockMeshes::Domino(), BlockLooks::Movable(), true);

    block.staticObject = &AddPart(scene, root.transform, "Static", {0, 0, 0},
                                  BlockMeshes::StaticBlock(), BlockLooks::Static(), false)
                              .gameObject;

    MeshRenderer& spawner = AddPart(scene, root.transform, "Spawner", {0, 0, 0.5f},
                                    BlockMeshes::Spawner(), BlockLooks::Spawner(), true);
    GameObject& counter = scene.CreateGameObject("Counter", &spawner.transform);
    // A sign standing on the middle of the spawner, upright toward the camera whichever way the
    // block points, and about a cell tall so that the count reads at a glance.
    counter.transform.SetLocalPosition({0, BlockMeshes::kTop + 0.04f, 0});
    TextMesh& text = counter.AddComponent<TextMesh>();
    text.characterSize = kCounterSize;
    text.anchor = TextAnchor::LowerCenter;
    text.faceCamera = true;
    text.color = Rgba::White();
    text.outlineColor = Rgba::Hex(0x2b2d4a);
    block.spawnerText = &text;
    // The counter is a child of the spawner and is hidden along with it.
    spawner.gameObject.SetActive(false);
    block.spawnerObject = &spawner.gameObject;

    AddCrate(scene, root.transform, block);
    block.connectorObject =
        &AddPart(scene, root.transform, "Link", {0, BlockMeshes::kTop + 0.02f, 0.5f},
                 BlockMeshes::Link(), BlockLooks::Link(), false)
             .gameObject;
    // Lying on the body's top, so that it moves, shakes and flies with the body.
    MeshRenderer& symbol =
        AddPart(scene, block.meshRenderer->transform, "Symbol", {0, BlockMeshes::kTop + 0.005f, 0},
                BlockSymbols::For(TileColor::Green), BlockSymbols::Material(), false);
    // The symbol lies only 0.005 above the body. It starts hidden with the green mesh, and the
    // block receives the full set of meshes below.
    symbol.castShadows = false;
    block.symbolRenderer = &symbol;
    block.symbolMaterial = BlockSymbols::Material();
    block.symbolMeshes = BlockSymbols::All();
    // Holds only the builder; no particle system is made here.
    block.popParticlePrefab = Template<ParticleSystem>(&Effects::BuildPopBurst);
    return block;
}

}  // namespace zorvik
