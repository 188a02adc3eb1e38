/*
 * Builds the scenery round the ship: buoys, circling gulls, a lighthouse and clouds.
 * SeaDecorations::Build places each item through its own builder, which makes the meshes, fits the
 * size where needed and adds looping motions through Motion. The objects belong to the scene, and
 * the returned set only collects pointers to them and to their motions. After that the
 * AutoAnimation components do the moving, with no update code here.
 */
#include "game/scene/models/sea_decorations.h"

#include <string>

#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "game/util/auto_animation.h"
#include "game/util/bound_calculator.h"

namespace zorvik {

namespace {

// Makes a new material on every call, so the builders below keep the result in a static to share
// it.
MaterialPtr Lit(const char* name, float smoothness = 0.35f) {
    auto material = std::make_shared<Material>();
    material->name = name;
    material->smoothness = smoothness;
    return material;
}

// A part drawn with vertex colours under one lit material.
GameObject& Part(Scene& scene, const char* name, Transform* parent, MeshPtr mesh,
                 MaterialPtr material) {
    GameObject& object = scene.CreateGameObject(name, parent);
    MeshRenderer& renderer = object.AddComponent<MeshRenderer>();
    renderer.mesh = std::move(mesh);
    renderer.SetMaterial(std::move(material));
    return object;
}

// Scales `model` so that it is `width` wide and deep, keeping its proportions.
void FitWidth(GameObject& model, float width) {
    // The size is measured from the model as it stands, so call this once its parts are attached.
    // The -1 leaves the height without a target of its own.
    model.transform.SetLocalScale(BoundCalculator::SetUnitScale(model, width, -1, width));
}

AutoAnimation& Motion(GameObject& object, AutoAnimation::AnimationMode mode, float speed,
                      SeaDecorations& set) {
    // Sets only mode, speed and start. The caller still has to choose the axes and curves, and may
    // switch the random start off again.
    AutoAnimation& motion = object.AddComponent<AutoAnimation>();
    motion.animationMode = mode;
    motion.speed = speed;
    // Not all in step: each starts a little later than the next.
    motion.randomStart = true;
    motion.startTime = AutoAnimation::StartTime::OnEnable;
    motion.startRange = {0.0f, 1.5f};
    set.motions.push_back(&motion);
    return motion;
}

MeshPtr BuoyMesh() {
    MeshBuilder b;
    b.SetColor(Rgba::Hex(0xe8364c));
    // The sections are stacked by their centres: this drum fills 0 to 0.7, the white one 0.7 to
    // 1.0 and the upper red one 1.0 to 1.4.
    b.AddCylinder({0, 0.35f, 0}, 0.55f, 0.7f, 20);
    b.SetColor(Rgba::Hex(0xf6f4ee));
    b.AddCylinder({0, 0.85f, 0}, 0.42f, 0.3f, 20);
    b.SetColor(Rgba::Hex(0xe8364c));
    b.AddCylinder({0, 1.2f, 0}, 0.3f, 0.4f, 16);
    b.SetColor(Rgba::Hex(0x3a3552));
    b.AddCylinder({0, 1.5f, 0}, 0.05f, 0.3f, 8);
    b.SetColor(Rgba::Hex(0xffd23f));
    b.AddRoundedBox({0, 1.72f, 0}, {0.22f, 0.22f, 0.22f}, 0.1f, 3);
    return b.Build("Buoy");
}

// Bobs up and down, rocking a little about two axes, forever.
void BuildBuoy(Scene& scene, const Vec3& at, float width, SeaDecorations& set) {
    static const MaterialPtr material = Lit("Buoy", 0.5f);
    GameObject& root = scene.CreateGameObject("Buoy");
    root.transform.SetPosition(at);
    GameObject& model = Part(scene, "Model", &root.transform, BuoyMesh(), material);
    // Lowers the model by half its bottom drum, so the root's origin, about which the buoy rocks,
    // is in the middle of that drum.
    model.transform.SetLocalPosition({0, -0.35f, 0});
    FitWidth(root, width);
    AutoAnimation& motion = Motion(root, AutoAnimation::AnimationMode::Loop, 0.35f, set);
    motion.position.animVector = AnimData::Y;
    // The bob grows with the buoy: a width of 1.1 gives 0.198.
    motion.position.y = AnimationCurve::Sine(0.18f * width);
    motion.rotation.animVector = AnimData::X | AnimData::Z;
    motion.rotation.x = AnimationCurve::Sine(6, 1);
    // Differs from the X curve in sign, size and second argument, so the two tilts do not run
    // together.
    motion.rotation.z = AnimationCurve::Sine(-4, 2);
    set.buoys.push_back(&root);
}

MeshPtr GullBodyMesh() {
    MeshBuilder b;
    b.SetColor(Rgba::White());
    b.AddRoundedBox({0, 0, 0}, {0.34f, 0.3f, 1.0f}, 0.14f, 3);
    b.SetColor(Rgba::Hex(0xffa931));
    b.AddRoundedBox({0, -0.02f, 0.56f}, {0.1f, 0.08f, 0.2f}, 0.03f, 2);
    b.SetColor(Rgba::Hex(0xc9d2dc));
    b.AddRoundedBox({0, 0.02f, -0.55f}, {0.26f, 0.06f, 0.28f}, 0.03f, 2);
    return b.Build("Gull Body");
}

MeshPtr GullWingMesh(float side) {
    MeshBuilder b;
    b.SetColor(Rgba::Hex(0xf1f4f7));
    // The wing starts at the origin and reaches 1.1 out to its side, so a turn about Z hinges it
    // at the body.
    b.AddRoundedBox({side * 0.55f, 0, 0}, {1.1f, 0.06f, 0.42f}, 0.03f, 2);
    b.SetColor(Rgba::Hex(0x5b6172));
    // The dark tip runs on to 1.17 and lies a little higher than the wing, so it covers the white
    // on top.
    b.AddRoundedBox({side * 1.05f, 0.005f, -0.02f}, {0.24f, 0.065f, 0.36f}, 0.03f, 2);
    return b.Build(side < 0 ? "Gull Wing Left" : "Gull Wing Right");
}

// Circles round a point overhead, its wings beating.
void BuildGull(Scene& scene, const Vec3& centre, float radius, float turnsPerSecond,
               SeaDecorations& set) {
    static const MaterialPtr material = Lit("Gull", 0.2f);
    GameObject& orbit = scene.CreateGameObject("GullOrbit");
    orbit.transform.SetPosition(centre);
    GameObject& gull = scene.CreateGameObject("Gull", &orbit.transform);
    // Flying along the circle, banked into the turn.
    gull.transform.SetLocalPosition({radius, 0, 0});
    // The gull sits at +X with its beak toward +Z. A positive rate carries it toward +Z, so it
    // needs no turn; a negative one carries it the other way and needs the half turn.
    gull.transform.SetLocalEulerAngles({0, turnsPerSecond > 0 ? 0.0f : 180.0f, 18});
    Part(scene, "Body", &gull.transform, GullBodyMesh(), material);
    for (float side : {-1.0f, 1.0f}) {
        GameObject& wing = Part(scene, side < 0 ? "WingLeft" : "WingRight", &gull.transform,
                                GullWingMesh(side), material);
        AutoAnimation& flap = Motion(wing, AutoAnimation::AnimationMode::Loop, 1.6f, set);
        // Both wings must beat together, so the random start that Motion sets is taken back.
        flap.randomStart = false;
        flap.rotation.animVector = AnimData::Z;
        // The side flips the sign of the swing and of its offset, which makes the wings mirror
        // each other.
        flap.rotation.z = AnimationCurve::Sine(-side * 24, 1, side * 6);
    }
    AutoAnimation& circle =
        Motion(orbit, AutoAnimation::AnimationMode::Loop, std::abs(turnsPerSecond), set);
    circle.rotation.animVector = AnimData::Y;
    const float turn = turnsPerSecond > 0 ? -360.0f : 360.0f;
    // Ends a whole turn from where it starts, so the loop begins again without a visible jump. The
    // pivot turns and carries the gull round at its radius.
    circle.rotation.y = AnimationCurve::Linear(0, 0, 1, turn);
    circle.position.animVector = AnimData::Y;
    circle.position.y = AnimationCurve::Sine(0.6f, 2);
    set.gulls.push_back(&orbit);
}

MeshPtr IslandMesh() {
    MeshBuilder b;
    b.SetColor(Rgba::Hex(0x8d8f9c));
    b.AddRoundedBox({0, 0.3f, 0}, {7, 1.6f, 5}, 0.7f, 4);
    b.SetColor(Rgba::Hex(0x7a7c89));
    b.AddRoundedBox({-2.2f, 0.6f, 1.2f}, {2.6f, 1.8f, 2.2f}, 0.8f, 4);
    b.SetColor(Rgba::Hex(0x6cc04a));
    b.AddRoundedBox({0.4f, 1.12f, -0.2f}, {4.6f, 0.3f, 3.4f}, 0.15f, 3);
    return b.Build("Island");
}

MeshPtr TowerMesh() {
    MeshBuilder b;
    const float heights[] = {1.4f, 1.4f, 1.4f, 1.4f};
    // Starts just inside the island's grass, whose top is at 1.27, so no gap shows at the foot.
    float y = 1.2f;
    for (int i = 0; i < 4; ++i) {
        b.SetColor(i % 2 == 0 ? Rgba::Hex(0xf6f4ee) : Rgba::Hex(0xe8364c));
        // Each section is 0.1 narrower than the one below, from a radius of 1.0 down to 0.7.
        b.AddCylinder({0, y + heights[i] * 0.5f, 0}, 1.0f - 0.1f * float(i), heights[i], 24);
        y += heights[i];
    }
    b.SetColor(Rgba::Hex(0x3a3552));
    // After four sections y is 6.8. The gallery sits there and the roof starts at 8.0, which
    // leaves the space between for the lamp.
    b.AddCylinder({0, y + 0.1f, 0}, 0.95f, 0.2f, 24);
    b.SetColor(Rgba::Hex(0xe8364c));
    b.AddCylinder({0, y + 1.35f, 0}, 0.75f, 0.3f, 24);
    b.AddCylinder({0, y + 1.65f, 0}, 0.35f, 0.3f, 16);
    return b.Build("Lighthouse Tower");
}

MeshPtr LampMesh() {
    MeshBuilder b;
    b.SetColor(Rgba::Hex(0xfff3a0));
    b.AddCylinder({0, 0, 0}, 0.55f, 0.9f, 16);
    // Two beams across the lamp, so the turning shows.
    b.SetColor(Rgba::Hex(0xfff8d0));
    // The box is 3.6 long and the lamp's radius 0.55, so a beam sticks out 1.25 on either side.
    b.AddBox({0, 0, 0}, {3.6f, 0.25f, 0.25f});
    return b.Build("Lighthouse Lamp");
}

// On its rock far off to the left, the lamp turning round.
void BuildLighthouse(Scene& scene, const Vec3& at, float width, SeaDecorations& set) {
    static const MaterialPtr stone = Lit("Island", 0.1f);
    static const MaterialPtr paint = Lit("Lighthouse", 0.45f);
    static const MaterialPtr light = [] {
        MaterialPtr m = Lit("Lamp", 0.8f);
        m->emission = Rgba::Hex(0xffe27a);
        return m;
    }();
    GameObject& root = scene.CreateGameObject("Lighthouse");
    root.transform.SetPosition(at);
    root.transform.SetEulerAngles({0, 30, 0});
    Part(scene, "Island", &root.transform, IslandMesh(), stone);
    Part(scene, "Tower", &root.transform, TowerMesh(), paint);
    GameObject& lamp = Part(scene, "Lamp", &root.transform, LampMesh(), light);
    // Fits between the gallery and the roof of TowerMesh, filling 6.85 to 7.75. Change the tower's
    // heights and this has to follow.
    lamp.transform.SetLocalPosition({0, 7.3f, 0});
    // Comes after the lamp is placed, so island, tower and lamp are scaled as one.
    FitWidth(root, width);
    AutoAnimation& turn = Motion(lamp, AutoAnimation::AnimationMode::Loop, 0.25f, set);
    turn.randomStart = false;
    turn.rotation.animVector = AnimData::Y;
    turn.rotation.y = AnimationCurve::Linear(0, 0, 1, 360);
    set.lighthouse = &root;
}

MeshPtr CloudMesh(int puffs) {
    MeshBuilder b;
    b.SetColor(Rgba::White());
    for (int i = 0; i < puffs; ++i) {
        // Centres the row on the origin: four puffs stand at -3.3, -1.1, 1.1 and 3.3.
        const float x = (float(i) - float(puffs - 1) * 0.5f) * 2.2f;
        const float size = i % 2 == 0 ? 3.2f : 4.2f;
        // Raising each puff by half its height puts all of them on the same base line, whatever
        // their size.
        b.AddRoundedBox({x, size * 0.35f, 0}, {size, size * 0.7f, size * 0.8f}, size * 0.34f, 4);
    }
    b.SetColor(Rgba::Hex(0xeaf3fb));
    b.AddRoundedBox({0, 0.4f, 0}, {float(puffs) * 2.4f, 1.2f, 3.0f}, 0.55f, 3);
    return b.Build("Cloud");
}

// Drifts slowly to one side and back.
void BuildCloud(Scene& scene, const Vec3& at, int puffs, float width, float drift,
                SeaDecorations& set) {
    static const MaterialPtr material = [] {
        MaterialPtr m = Lit("Cloud", 0.0f);
        // Unlit, so the clouds keep their plain white and pale blue whatever the light.
        m->kind = MaterialKind::Unlit;
        return m;
    }();
    GameObject& root = scene.CreateGameObject("Cloud");
    root.transform.SetPosition(at);
    Part(scene, "Puffs", &root.transform, CloudMesh(puffs), material);
    FitWidth(root, width);
    AutoAnimation& motion = Motion(root, AutoAnimation::AnimationMode::PingPong, 0.04f, set);
    motion.position.animVector = AnimData::X;
    // The curve is flat at both ends, so the cloud slows down before PingPong sends it back. The
    // sign of the drift picks the side it moves to first.
    motion.position.x = AnimationCurve({{0, 0, 0, 0}, {1, drift, 0, 0}});
    set.clouds.push_back(&root);
}

}  // namespace

// Each call adds a complete new set to the scene.
SeaDecorations SeaDecorations::Build(Scene& scene) {
    SeaDecorations set;
    // Placed where the menu's camera sees them around the ship.
    BuildBuoy(scene, {-9.5f, 0, 6.5f}, 1.1f, set);
    BuildBuoy(scene, {7.5f, 0, 11}, 1.1f, set);
    BuildBuoy(scene, {-3, 0, 17}, 1.0f, set);
    // The two gulls have rates of opposite sign, so they circle in opposite directions.
    BuildGull(scene, {-8, 6.5f, 10}, 4.5f, 0.08f, set);
    BuildGull(scene, {-14, 9, 22}, 6.0f, -0.06f, set);
    BuildLighthouse(scene, {-44, 0, 27}, 7, set);
    BuildCloud(scene, {-52, 15, 70}, 4, 22, 10, set);
    BuildCloud(scene, {-24, 12.5f, 95}, 3, 18, -8, set);
    return set;
}

}  // namespace zorvik
