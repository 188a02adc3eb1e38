/*
 * Assembles a ship as a small tree of objects: a root with Ship and ShipDresser, the hull and
 * cabin parts under it, and a grid child that carries the frame. The two public builders differ
 * only in the style they pass to Build. No mesh is set here: each part gets a renderer and the
 * paint material, and the dresser receives pointers to the parts, the grid and the style.
 */
#include "game/scene/models/ship_model.h"

#include "engine/render/mesh_renderer.h"
#include "game/scene/models/game_block_model.h"
#include "game/scene/models/ship_dresser.h"

namespace zorvik {

namespace {

MaterialPtr Painted() {
    // Made on the first call and shared by the hull, cabin and frame of every ship, so a change to
    // it shows on all of them.
    static const MaterialPtr material = [] {
        auto m = std::make_shared<Material>();
        m->name = "Ship Paint";
        m->smoothness = 0.35f;
        return m;
    }();
    return material;
}

MeshRenderer& AddPart(Scene& scene, Transform& parent, const char* name) {
    GameObject& object = scene.CreateGameObject(name, &parent);
    MeshRenderer& renderer = object.AddComponent<MeshRenderer>();
    renderer.SetMaterial(Painted());
    return renderer;
}

Ship& Build(Scene& scene, Transform* parent, ShipStyle style) {
    GameObject& root =
        scene.CreateGameObject(style == ShipStyle::Big ? "Big Ship" : "Small Ship", parent);
    Ship& ship = root.AddComponent<Ship>();
    ShipDresser& dresser = root.AddComponent<ShipDresser>();
    dresser.style = style;
    dresser.hull = &AddPart(scene, root.transform, "Hull");
    dresser.cabin = &AddPart(scene, root.transform, "Cabin");

    GameObject& gridObject = scene.CreateGameObject("Grid", &root.transform);
    GridController& grid = gridObject.AddComponent<GridController>();
    grid.gameBlockPrefab = GameBlockModel::Prefab();
    ship.grid = &grid;
    dresser.grid = &grid;
    // The frame hangs under the grid's object rather than the root, because its mesh is laid out
    // in grid space.
    dresser.frame = &AddPart(scene, gridObject.transform, "Frame");
    return ship;
}

}  // namespace

Ship& ShipModel::BuildSmall(Scene& scene, Transform* parent) {
    return Build(scene, parent, ShipStyle::Small);
}

Ship& ShipModel::BuildBig(Scene& scene, Transform* parent) {
    return Build(scene, parent, ShipStyle::Big);
}

}  // namespace zorvik
