/*
 * Builds the fixed surroundings of the puzzle and returns pointers to the pieces other code has to
 * reach. Build makes the sky, sea, sun, cameras, controllers and dock in turn; the controllers
 * come after the sun and cameras because they are given pointers to them. Install is a separate,
 * later step, as it needs a level loader that Build does not create. Ships are not made here: the
 * loader only receives their templates.
 */
#include "game/scene/models/stage_set.h"

#include "engine/render/environment.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "game/puzzle/level_loader.h"
#include "game/scene/models/dock_tray_mesh.h"
#include "game/scene/models/dock_tray_reveal.h"
#include "game/scene/models/game_block_model.h"
#include "game/scene/models/ship_framing.h"
#include "game/scene/models/ship_model.h"

namespace zorvik {

namespace {

// Returns a new material on each call, so the sea and the dock tray can be changed without
// touching one another.
MaterialPtr Plain(const char* name, MaterialKind kind, const Rgba& color, float smoothness) {
    auto m = std::make_shared<Material>();
    m->name = name;
    m->kind = kind;
    m->color = color;
    m->smoothness = smoothness;
    return m;
}

void BuildSky(Scene& scene) {
    Environment& env = scene.CreateGameObject("Environment").AddComponent<Environment>();
    EnvironmentLook& look = env.look;
    look.skyTop = Rgba::Hex(0x3d9bf0);
    look.skyHorizon = Rgba::Hex(0xc9ecff);
    look.fogColor = Rgba::Hex(0xbfe6fb);
    look.skyAmbient = Rgba::Hex(0xc4dcf5);
    look.groundAmbient = Rgba::Hex(0x7d95ad);
    look.seaDeep = Rgba::Hex(0x1467b8);
    // The fog is full at 120, short of the far plane at 150 that BuildCamera sets, so the distance
    // fades out before it is cut off.
    look.fogStart = 45;
    look.fogEnd = 120;
}

GameObject& BuildSea(Scene& scene) {
    GameObject& sea = scene.CreateGameObject("Sea");
    sea.transform.SetPosition({0, 0, 40});
    MeshRenderer& renderer = sea.AddComponent<MeshRenderer>();
    MeshBuilder b;
    b.AddGrid({0, 0, 0}, {260, 260}, 88, 88);
    renderer.mesh = b.Build("Sea");
    renderer.SetMaterial(Plain("Sea", MaterialKind::Water, Rgba::Hex(0x2ec4dc), 0.9f));
    renderer.castShadows = false;
    return sea;
}

VirtualCamera& BuildCamera(Scene& scene, const char* name, const Vec3& position, const Vec3& target,
                           float fieldOfView, int priority) {
    GameObject& object = scene.CreateGameObject(name);
    object.transform.SetPosition(position);
    // Must follow SetPosition, since the direction to the target is taken from where the object
    // stands.
    object.transform.LookAt(target);
    VirtualCamera& camera = object.AddComponent<VirtualCamera>();
    camera.lens.fieldOfView = fieldOfView;
    camera.lens.nearClipPlane = 0.3f;
    camera.lens.farClipPlane = 150;
    camera.SetPriority(priority);
    return camera;
}

Dock& BuildDock(Scene& scene) {
    GameObject& tray = scene.CreateGameObject("Dock");
    tray.transform.SetPosition(StageSet::kDockPosition);
    GameObject& picture = scene.CreateGameObject("Tray", &tray.transform);
    MeshRenderer& renderer = picture.AddComponent<MeshRenderer>();
    renderer.mesh = DockTrayMesh::Build();
    renderer.SetMaterial(Plain("Dock Tray", MaterialKind::Lit, Rgba::White(), 0.45f));
    // The reveal is handed the picture, not the dock's root. The slots are children of the root
    // beside the picture, so what is done to the picture's transform does not carry over to them.
    tray.AddComponent<DockTrayReveal>().tray = &picture.transform;
    Dock& dock = tray.AddComponent<Dock>();
    for (int i = 0; i < DockTrayMesh::kSlots; ++i) {
        GameObject& slot = scene.CreateGameObject("Slot " + std::to_string(i), &tray.transform);
        // A block rests half a cell left of and above its slot's point, its body reaching one
        // cell forward: place the point so that the body lies in the middle of the recess.
        const Vec3 bodyCenter = DockTrayMesh::SlotCenter(i) + Vec3{0, 0.44f, 0};
        // Undoes the block's offset from its slot point. For a recess centred at (0, 0, 0) the
        // body belongs at (0, 0.44, 0), so the point goes to (0.5, -0.06, -0.5).
        slot.transform.SetLocalPosition(bodyCenter + Vec3{0.5f, -0.5f, -0.5f});
        dock.dockSlots.push_back({true, &slot.transform, nullptr});
    }
    dock.gameBlockPrefab = GameBlockModel::Prefab();
    return dock;
}

}  // namespace

StageSet StageSet::Build(Scene& scene) {
    // Holds plain pointers to objects that live in the scene, so the set can be copied freely, but
    // its pointers must not be used once those objects are gone.
    StageSet set;
    BuildSky(scene);
    set.sea = &BuildSea(scene);

    GameObject& sunObject = scene.CreateGameObject("Sun");
    sunObject.transform.SetEulerAngles({55, -32, 0});
    set.sun = &sunObject.AddComponent<Light>();
    set.sun->color = Rgba::Hex(0xfff6e6);
    set.sun->intensity = 1.05f;
    set.sun->shadows = LightShadows::Soft;
    set.sun->shadowStrength = 0.55f;

    GameObject& cameraObject = scene.CreateGameObject("Main Camera");
    set.camera = &cameraObject.AddComponent<Camera>();
    // The same colour as the sky's horizon in BuildSky; change the two together.
    set.camera->clearColor = Rgba::Hex(0xc9ecff);
    // The views are framed on a portrait phone; other windows keep that frame whole.
    set.camera->designAspect = kDesignAspect;
    set.brain = &cameraObject.AddComponent<CameraBrain>();

    // The start camera shows the ship three-quarters from the bow with the horizon behind it,
    // looking past the dock rather than over it.
    const Vec3 startTarget{-0.8f, 1.0f, 0.4f};
    set.startCamera = &BuildCamera(scene, "Start Camera", {19, 9.5f, -13.5f}, startTarget, 50, 10);
    // Sits high on the bow side and looks down at about 55 degrees: it drops 21.5 over 15.3 of
    // ground. Its priority is one below the start camera's.
    set.gameCamera = &BuildCamera(scene, "Game Camera", {0, 22, -18.5f}, {0, 0.5f, -3.2f}, 52, 9);

    GameObject& rig = scene.CreateGameObject("Camera Controller");
    set.cameraController = &rig.AddComponent<CameraController>();
    set.cameraController->startCamera = set.startCamera;
    set.cameraController->gameCamera = set.gameCamera;
    set.cameraController->brain = set.brain;
    set.framing = &rig.AddComponent<ShipFraming>();
    set.framing->startCamera = set.startCamera;
    // The very point the start camera was aimed at above, shared through one constant so that the
    // framing and the camera's first pose agree.
    set.framing->target = startTarget;
    // 1080 / 1920 = 0.5625, the same shape the output camera is given.
    set.framing->designAspect = kDesignAspect;

    GameObject& performance = scene.CreateGameObject("Performance Controller");
    set.performance = &performance.AddComponent<PerformanceController>();
    set.performance->light = set.sun;
    // Takes the virtual game camera, not the output camera stored in set.camera.
    set.performance->mainCamera = set.gameCamera;

    set.dock = &BuildDock(scene);
    return set;
}

void StageSet::Install(LevelLoader& loader) const {
    loader.dock = dock;
    // Tells the framing which loader to follow; a set without framing can still be installed.
    if (framing) framing->levelLoader = &loader;
    loader.smallShipPrefab = ShipModel::SmallPrefab();
    loader.bigShipPrefab = ShipModel::BigPrefab();
}

}  // namespace zorvik
