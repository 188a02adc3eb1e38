/*
 * Lays the sea and the roadside objects of a bonus run. It works in two steps. Register gives the
 * scene loader a builder for each style, and loading such a scene only puts a RoadScenery holding
 * that style's props on the root. BonusScenery::Dress then finds that component and passes it the
 * level, whose splines decide where things go. So Register must come before a scene is loaded by
 * name, and the splines must be in place before Dress. Props of one kind share a mesh, and all
 * props share one material, as their colours are painted into the meshes.
 */
#include "game/scene/models/bonus_scenery.h"

#include <functional>

#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/scene_loader.h"
#include "engine/core/spline_computer.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"

namespace zorvik {

namespace {

MaterialPtr Painted() {
    static const MaterialPtr material = [] {
        auto m = std::make_shared<Material>();
        m->name = "Scenery";
        m->smoothness = 0.3f;
        return m;
    }();
    return material;
}

MeshPtr BuoyMesh() {
    MeshBuilder b;
    b.SetPainter([](const Vec3& p, const Vec3&) {
        return p.y > 0.55f ? Rgba::Hex(0xf6f4ee) : Rgba::Hex(0xd9483b);
    });
    b.AddCylinder({0, 0.45f, 0}, 0.55f, 0.9f, 16);
    b.SetPainter(nullptr);
    b.SetColor(Rgba::Hex(0xf7c948));
    b.AddCylinder({0, 1.2f, 0}, 0.16f, 0.6f, 10);
    return b.Build("Buoy");
}

MeshPtr LighthouseMesh() {
    MeshBuilder b;
    b.SetColor(Rgba::Hex(0x8a8f98));
    b.AddCylinder({0, 0.4f, 0}, 2.4f, 0.8f, 20);
    b.SetPainter([](const Vec3& p, const Vec3&) {
        // Bands 1.6 high, counted from the mesh's origin: at p.y = 2.0 the quotient is 1.25, so
        // band 1, which is red, while band 0 below it is white.
        return int(std::floor(p.y / 1.6f)) % 2 == 0 ? Rgba::Hex(0xf6f4ee) : Rgba::Hex(0xd9483b);
    });
    b.AddCylinder({0, 4.8f, 0}, 1.1f, 8.0f, 20);
    b.SetPainter(nullptr);
    b.SetColor(Rgba::Hex(0xfff2a8));
    b.AddCylinder({0, 9.4f, 0}, 0.8f, 1.2f, 16);
    b.SetColor(Rgba::Hex(0x262a33));
    b.AddCylinder({0, 10.2f, 0}, 1.0f, 0.4f, 16);
    return b.Build("Lighthouse");
}

MeshPtr SailboatMesh() {
    MeshBuilder b;
    b.SetColor(Rgba::Hex(0x2d4a86));
    b.AddRoundedBox({0, 0.35f, 0}, {1.4f, 0.7f, 3.6f}, 0.3f, 3, 2);
    b.SetColor(Rgba::Hex(0xdcb584));
    b.AddBox({0, 0.72f, 0}, {1.1f, 0.06f, 3.0f});
    b.SetColor(Rgba::Hex(0x7a4a2a));
    b.AddCylinder({0, 2.6f, 0.2f}, 0.07f, 3.8f, 8);
    b.SetColor(Rgba::Hex(0xf6f4ee));
    b.AddBox({0, 2.7f, -0.5f}, {0.05f, 3.0f, 1.3f});
    return b.Build("Sailboat");
}

MeshPtr PalmIslandMesh() {
    MeshBuilder b;
    b.SetColor(Rgba::Hex(0xf2dca4));
    b.AddCylinder({0, 0.15f, 0}, 2.8f, 0.5f, 20);
    b.SetColor(Rgba::Hex(0x8b5a33));
    b.SetTransform(Trs({0.3f, 1.8f, 0}, AngleAxis(-12, {0, 0, 1}), {1, 1, 1}));
    b.AddCylinder({0, 0, 0}, 0.2f, 3.4f, 8);
    b.ResetTransform();
    b.SetColor(Rgba::Hex(0x3fa34d));
    for (int i = 0; i < 5; ++i) {
        // The trunk leans 12 degrees about its middle at (0.3, 1.8), which carries its top, 1.7
        // further up, to about (0.65, 3.46), where the leaves meet. A change to the trunk's lean
        // or length must move this point too. Each leaf is first tipped by 18 degrees so that its
        // far end droops, then turned to its place in the ring.
        b.SetTransform(Trs({0.65f, 3.45f, 0},
                           AngleAxis(72.0f * float(i), {0, 1, 0}) * AngleAxis(18, {1, 0, 0}),
                           {1, 1, 1}));
        b.AddRoundedBox({0, 0, 0.9f}, {0.7f, 0.1f, 1.9f}, 0.05f, 1, 1);
    }
    b.ResetTransform();
    return b.Build("Palm Island");
}

MeshPtr RockMesh() {
    MeshBuilder b;
    b.SetColor(Rgba::Hex(0x7d8591));
    b.AddRoundedBox({0, 0.4f, 0}, {2.4f, 1.6f, 2.0f}, 0.6f, 3, 1);
    b.SetColor(Rgba::Hex(0x9aa1ab));
    b.AddRoundedBox({1.2f, 0.3f, 0.8f}, {1.3f, 1.0f, 1.2f}, 0.4f, 3, 1);
    b.SetColor(Rgba::Hex(0xe8f4f8));
    b.AddCylinder({0, 0.02f, 0}, 2.3f, 0.04f, 20);  // foam round the foot
    return b.Build("Rock");
}

MeshPtr MeshOf(RoadScenery::Prop prop) {
    // Indexed by the enum's value, so the entries must keep the order of Prop. The first call
    // builds all five.
    static const MeshPtr meshes[] = {BuoyMesh(), LighthouseMesh(), SailboatMesh(), PalmIslandMesh(),
                                     RockMesh()};
    return meshes[int(prop)];
}

// How far a prop reaches from where it stands.
float ReachOf(RoadScenery::Prop prop) {
    // Sizes follow the meshes: the island's sand has a radius of 2.8 and the lighthouse's foot
    // 2.4, both within 3. The buoy, 0.55 in radius, takes the value after the switch.
    switch (prop) {
        case RoadScenery::Prop::Lighthouse:
        case RoadScenery::Prop::PalmIsland:
            return 3.0f;
        case RoadScenery::Prop::Rock:
        case RoadScenery::Prop::Sailboat:
            return 2.0f;
        case RoadScenery::Prop::Buoy:
            break;
    }
    return 0.6f;
}

// Measures to the middle line of the nearest spline, as seen from above. With no spline at all the
// result stays at 1e9, which counts as far from the road.
float DistanceToRoad(const LevelManager& level, const Vec3& point) {
    float nearest = 1e9f;
    for (const Ref<SplineComputer>& spline : level.splineList) {
        if (!spline) continue;
        Vec3 on = spline->EvaluatePosition(spline->Project(point));
        // Levelled with the point so that a road high above the sea does not seem further away
        // than it is on the map.
        on.y = point.y;
        nearest = std::min(nearest, glm::length(on - point));
    }
    return nearest;
}

struct SceneStyle {
    std::string name;
    std::vector<RoadScenery::Prop> props;
};

// The names are also the keys the scenes are registered under. Repeats in a list weight the draw:
// three rocks among the five entries of the reef make a rock come up three times in five.
const std::vector<SceneStyle>& Styles() {
    using P = RoadScenery::Prop;
    static const std::vector<SceneStyle> styles = {
        {"Harbour", {P::Buoy, P::Sailboat, P::Buoy, P::Lighthouse, P::Sailboat}},
        {"Lagoon", {P::PalmIsland, P::Buoy, P::PalmIsland, P::Sailboat}},
        {"Reef", {P::Rock, P::Rock, P::Buoy, P::Rock, P::PalmIsland}},
    };
    return styles;
}

// A sea reaching well past the road on every side, as far as the fog lets a player see.
void AddSea(Scene& scene, Transform& parent, const LevelManager& level) {
    Bounds area;
    bool first = true;
    for (const Ref<SplineComputer>& spline : level.splineList) {
        if (!spline) continue;
        for (int i = 0; i <= 8; ++i) {
            const Vec3 at = spline->EvaluatePosition(double(i) / 8.0);
            // The first sample replaces the default bounds, so the area grows from a point that is
            // on the road.
            if (first) area = {at, {0, 0, 0}};
            first = false;
            area.Encapsulate(at);
        }
    }
    // Adds 130 on each side. A road spanning 100 gives 360, which the grid below splits into 120
    // cells about 3 wide.
    const Vec2 size{area.Size().x + 260, area.Size().z + 260};
    GameObject& sea = scene.CreateGameObject("Sea", &parent);
    sea.transform.SetPosition({area.center.x, 0, area.center.z});
    MeshBuilder b;
    b.AddGrid({0, 0, 0}, size, int(size.x / 3), int(size.y / 3));
    MeshRenderer& renderer = sea.AddComponent<MeshRenderer>();
    renderer.mesh = b.Build("Run Sea");
    static const MaterialPtr water = [] {
        auto m = std::make_shared<Material>();
        m->name = "Run Sea";
        m->kind = MaterialKind::Water;
        m->color = Rgba::Hex(0x2ec4dc);
        m->smoothness = 0.9f;
        return m;
    }();
    renderer.SetMaterial(water);
    renderer.castShadows = false;
}

}  // namespace

// Each call adds another sea and another set of props, so call it once for a loaded scene. The sea
// is laid even when there are no props to place.
void RoadScenery::Dress(const LevelManager& level) {
    AddSea(gameObject.scene, transform, level);
    if (props.empty()) return;
    // Seeded from the two names, so within a run of the program the same scene and level give the
    // same layout. Adding, removing or reordering draws below changes everything placed after that
    // point.
    Rng rng(std::hash<std::string>{}(gameObject.name + level.gameObject.name));
    float side = 1;
    for (const Ref<SplineComputer>& entry : level.splineList) {
        const SplineComputer* spline = entry.Get();
        if (!spline) continue;
        const float length = spline->CalculateLength();
        // Starts half a step in: a road of 30 with spacing 7.5 gets places at 3.75, 11.25, 18.75
        // and 26.25. Spacing must be above zero or the loop would not end. A spline of no length
        // gets no places, so the division by length is not reached.
        for (float d = spacing * 0.5f; d < length; d += spacing) {
            const Prop prop = props[std::size_t(rng.Range(0, int(props.size())))];
            const SplineSample at = spline->Evaluate(double(d / length));
            side = -side;
            // With the default clearance a buoy lands 7.6 to 14.6 from the middle line and a
            // lighthouse 10 to 17.
            const float across = side * (clearance + ReachOf(prop) + rng.Range(0.0f, 7.0f));
            Vec3 where = at.position + at.right * across;
            where.y = 0;
            // Being clear of this stretch is not enough, as a bend or another spline may pass
            // close by. The 0.5 of slack keeps a prop drawn at the smallest offset from being
            // dropped over a small measuring difference. A dropped place stays empty, and the side
            // has already switched.
            if (DistanceToRoad(level, where) < clearance + ReachOf(prop) - 0.5f) continue;
            GameObject& object = gameObject.scene.CreateGameObject("Prop", &transform);
            object.transform.SetPosition(where);
            object.transform.SetRotation(AngleAxis(rng.Range(0.0f, 360.0f), {0, 1, 0}));
            MeshRenderer& renderer = object.AddComponent<MeshRenderer>();
            renderer.mesh = MeshOf(prop);
            renderer.SetMaterial(Painted());
            ++_placed;
        }
    }
}

const std::vector<std::string>& BonusScenery::SceneNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const SceneStyle& style : Styles()) list.push_back(style.name);
        return list;
    }();
    return names;
}

void BonusScenery::Register() {
    for (const SceneStyle& style : Styles()) {
        const std::vector<RoadScenery::Prop> props = style.props;
        // The builder runs later, when the scene is loaded, so it holds its own copy of the props.
        SceneLoader::Register(style.name, [props](Scene&, Transform& root) {
            root.gameObject.AddComponent<RoadScenery>().props = props;
        });
    }
}

void BonusScenery::Dress(Transform& sceneRoot, const LevelManager& level) {
    // A root without the component, such as a scene not registered here, is left undressed.
    if (RoadScenery* scenery = sceneRoot.gameObject.GetComponent<RoadScenery>())
        scenery->Dress(level);
}

}  // namespace zorvik
