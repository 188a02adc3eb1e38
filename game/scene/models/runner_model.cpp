/*
 * Builds the runner from simple shapes and animates it without clips. Build makes a root with the
 * controller, a Player child for the figure and two tracker objects, and wires them into the
 * controller and the RunnerStride. The stride then reads the controller's speed each frame and
 * poses the body and limbs from a single phase. Torso, head, arm and leg meshes are made once and
 * shared by all runners.
 */
#include "game/scene/models/runner_model.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"

namespace zorvik {

namespace {

MaterialPtr Cloth() {
    static const MaterialPtr material = [] {
        auto m = std::make_shared<Material>();
        m->name = "Runner";
        m->smoothness = 0.3f;
        return m;
    }();
    return material;
}

MeshRenderer& Part(Scene& scene, Transform& parent, const char* name, MeshPtr mesh,
                   const Vec3& at) {
    GameObject& object = scene.CreateGameObject(name, &parent);
    object.transform.SetLocalPosition(at);
    MeshRenderer& renderer = object.AddComponent<MeshRenderer>();
    renderer.mesh = std::move(mesh);
    renderer.SetMaterial(Cloth());
    return renderer;
}

// A limb hanging from its joint at the origin.
MeshPtr Limb(const char* name, const Rgba& upper, const Rgba& lower, float length) {
    MeshBuilder b;
    b.SetColor(upper);
    // The upper part fills the first 0.6 of the length and the lower part the rest. Both hang
    // below the origin, so turning the object swings the limb from its joint.
    b.AddRoundedBox({0, -length * 0.3f, 0}, {0.26f, length * 0.6f, 0.26f}, 0.1f, 2, 1);
    b.SetColor(lower);
    b.AddRoundedBox({0, -length * 0.8f, 0.02f}, {0.24f, length * 0.4f, 0.28f}, 0.1f, 2, 1);
    return b.Build(name);
}

MeshPtr Torso() {
    MeshBuilder b;
    // Navy and white stripes round the shirt.
    b.SetPainter([](const Vec3& p, const Vec3&) {
        // Each stripe is a seventh of a unit tall, and even bands are white: at y = 0 the value is
        // 14, so the middle of the shirt starts a white band.
        return int(std::floor((p.y + 2.0f) * 7.0f)) % 2 == 0 ? Rgba::Hex(0xf6f4ee)
                                                             : Rgba::Hex(0x2d4a86);
    });
    b.AddRoundedBox({0, 0, 0}, {0.62f, 0.7f, 0.42f}, 0.16f, 3, 4);
    // Taken off before the neckerchief, which is to have one plain colour rather than stripes.
    b.SetPainter(nullptr);
    b.SetColor(Rgba::Hex(0xd9483b));  // neckerchief
    b.AddRoundedBox({0, 0.3f, 0.12f}, {0.36f, 0.12f, 0.24f}, 0.05f, 2, 1);
    return b.Build("Runner Torso");
}

MeshPtr Head() {
    MeshBuilder b;
    b.SetColor(Rgba::Hex(0xf2c9a0));
    b.AddRoundedBox({0, 0, 0}, {0.46f, 0.46f, 0.44f}, 0.2f, 4, 1);
    b.SetColor(Rgba::Hex(0xf6f4ee));
    b.AddCylinder({0, 0.25f, 0}, 0.27f, 0.14f, 20);
    b.SetColor(Rgba::Hex(0x2d4a86));
    // Slightly wider than the cap, 0.275 against 0.27, so that the band shows outside it.
    b.AddCylinder({0, 0.19f, 0}, 0.275f, 0.05f, 20);
    b.SetColor(Rgba::Hex(0x262a33));
    // The eyes are centred on the front face of the head at 0.22 and stand out by 0.01.
    for (float x : {-0.1f, 0.1f}) b.AddBox({x, 0.03f, 0.22f}, {0.06f, 0.08f, 0.02f});
    return b.Build("Runner Head");
}

MeshPtr Shadow() {
    MeshBuilder b;
    b.SetColor(Rgba::Hex(0x8d6a44));
    b.AddCylinder({0, 0.01f, 0}, 0.42f, 0.02f, 20);
    return b.Build("Runner Shadow");
}

PlayerController& Build(Scene& scene, Transform* parent) {
    GameObject& root = scene.CreateGameObject("Runner", parent);
    PlayerController& runner = root.AddComponent<PlayerController>();
    GameObject& player = scene.CreateGameObject("Player", &root.transform);
    GameObject& tracker = scene.CreateGameObject("Tracker", &root.transform);
    GameObject& tracker2 = scene.CreateGameObject("Tracker2", &root.transform);
    runner.player = &player.transform;
    runner.tracker = &tracker.transform;
    runner.tracker2 = &tracker2.transform;

    static const MeshPtr torso = Torso(), head = Head(), shadow = Shadow();
    static const MeshPtr arm = Limb("Runner Arm", Rgba::Hex(0xf6f4ee), Rgba::Hex(0xf2c9a0), 0.62f);
    static const MeshPtr leg = Limb("Runner Leg", Rgba::Hex(0x2d4a86), Rgba::Hex(0x3b2a20), 0.7f);
    // Hangs from the player and not from the body, so the disc stays on the ground while the body
    // bobs.
    Part(scene, player.transform, "Shadow", shadow, {0, 0, 0}).castShadows = false;
    GameObject& body = scene.CreateGameObject("Body", &player.transform);
    Part(scene, body.transform, "Torso", torso, {0, 1.05f, 0});
    Part(scene, body.transform, "Head", head, {0, 1.68f, 0});
    RunnerStride& stride = player.AddComponent<RunnerStride>();
    stride.runner = &runner;
    stride.body = &body.transform;
    stride.leftArm = &Part(scene, body.transform, "LeftArm", arm, {-0.42f, 1.34f, 0}).transform;
    stride.rightArm = &Part(scene, body.transform, "RightArm", arm, {0.42f, 1.34f, 0}).transform;
    // The hips are at 0.72 and a leg is 0.7 long, so the feet hang just at the top of the shadow
    // disc.
    stride.leftLeg = &Part(scene, body.transform, "LeftLeg", leg, {-0.16f, 0.72f, 0}).transform;
    stride.rightLeg = &Part(scene, body.transform, "RightLeg", leg, {0.16f, 0.72f, 0}).transform;
    return runner;
}

}  // namespace

Template<PlayerController> RunnerModel::Prefab() {
    return Template<PlayerController>(&Build);
}

void RunnerStride::Update() {
    const PlayerController* owner = runner.Get();
    // A missing, inactive, standing or finished runner counts as still.
    const bool moving =
        owner && owner->isActive && owner->CurrentSpeed() > 0 && !owner->IsRoadFinished();
    // The phase grows with the distance covered, so the steps keep pace with the speed. One full
    // cycle of 2 pi takes 1 / 0.55, or about 1.8 units of road.
    if (moving) _phase += owner->CurrentSpeed() * stridesPerUnit * Time::DeltaTime() * 6.2832f;
    // At rest the limbs return straight to hanging, while the phase keeps its value for the next
    // start.
    const float swing = moving ? std::sin(_phase) : 0.0f;
    if (Transform* b = body.Get())
        b->SetLocalPosition({0, moving ? std::fabs(std::cos(_phase)) * 0.12f : 0.0f, 0});
    auto turn = [](const Ref<Transform>& limb, float degrees) {
        if (Transform* t = limb.Get()) t->SetLocalEulerAngles({degrees, 0, 0});
    };
    // Each arm swings against the leg on its own side and with the leg on the other.
    turn(leftArm, 45 * swing);
    turn(rightArm, -45 * swing);
    turn(leftLeg, -40 * swing);
    turn(rightLeg, 40 * swing);
}

}  // namespace zorvik
