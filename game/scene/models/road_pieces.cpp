/*
 * Builds the road pieces and the finish from spline paths. Pieces lists each path with its coin
 * spots, and StageTemplate wraps one entry in a template that adds the spline, the deck, the coins
 * and the Stage when it is instantiated. The deck mesh is swept along the same path the piece
 * carries, so what is seen and what is followed agree. Meshes and materials are kept in function
 * statics and shared by all copies, and Register only stores templates, so no deck is built until
 * a piece is first made.
 */
#include "game/scene/models/road_pieces.h"

#include <cmath>
#include <map>
#include <numbers>

#include "engine/core/spline_computer.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "game/runtimes/road_coin.h"
#include "game/runtimes/stage_resources.h"

namespace zorvik {

namespace {

// An upper limit: AddBand shrinks the planks so that a whole number fits the path.
constexpr float kPlank = 0.9f;       // plank width along the road
constexpr float kDeckDepth = 0.35f;  // thickness of the deck
constexpr float kRail = 0.45f;       // height of the side rails above the deck
constexpr float kPileEvery = 4.0f;
constexpr float kPileDepth = 6.0f;  // how far the piles reach below the deck
constexpr float kCoinHeight = 0.9f;

const Rgba kPlankLight = Rgba::Hex(0xe2bb84);
const Rgba kPlankDark = Rgba::Hex(0xcc9f66);
const Rgba kDeckSide = Rgba::Hex(0x9a6a3e);
const Rgba kRailWhite = Rgba::Hex(0xf6f4ee);
const Rgba kRailRed = Rgba::Hex(0xd9483b);
const Rgba kPile = Rgba::Hex(0x6e4a2c);

MaterialPtr Painted(const char* name, float smoothness) {
    auto m = std::make_shared<Material>();
    m->name = name;
    m->smoothness = smoothness;
    return m;
}

MaterialPtr Wood() {
    // Plank, rail and pile colours live in the mesh vertices, so one material serves the decks and
    // the arch.
    static const MaterialPtr material = Painted("Boardwalk", 0.25f);
    return material;
}

MaterialPtr Gold() {
    static const MaterialPtr material = [] {
        MaterialPtr m = Painted("Road Coin", 0.85f);
        m->emission = Rgba::Hex(0x5a3c00);
        return m;
    }();
    return material;
}

// The sides of the road at a point: the middle and the unit vector to the right.
struct Cross {
    Vec3 middle;
    Vec3 right;
};

// The percent is a fraction from 0 to 1 of the path.
Cross CrossAt(const Spline& path, double percent) {
    const SplineSample s = path.Evaluate(percent);
    return {s.position, s.right};
}

// A band along the path between two distances from the middle, from `bottom` up to `top` over
// the path, painted in stripes of `stripe` length (two colours taking turns).
void AddBand(MeshBuilder& b, const Spline& path, float from, float to, float bottom, float top,
             Rgba first, Rgba second, Rgba sides) {
    const float length = path.Length();
    // Rounding up keeps each step at or below kPlank: a path of 14 units gives 16 steps of 0.875.
    // At least one step is made however short the path is.
    const int steps = std::max(1, int(std::ceil(length / kPlank)));
    for (int i = 0; i < steps; ++i) {
        const Cross a = CrossAt(path, double(i) / steps);
        // The far edge of this step is evaluated at the same fraction as the near edge of the
        // next, so neighbouring planks meet without a gap on bends.
        const Cross c = CrossAt(path, double(i + 1) / steps);
        const Vec3 up{0, 1, 0};
        auto corner = [&](const Cross& at, float across, float height) {
            return at.middle + at.right * across + up * height;
        };
        // The colour is set before the vertices are added, since each face takes the colour
        // current at that moment.
        b.SetColor(i % 2 == 0 ? first : second);
        const Vec3 n{0, 1, 0};
        b.AddQuad(b.AddVertex(corner(a, from, top), n), b.AddVertex(corner(a, to, top), n),
                  b.AddVertex(corner(c, to, top), n), b.AddVertex(corner(c, from, top), n));
        b.SetColor(sides);
        const Vec3 left = -a.right;
        b.AddQuad(b.AddVertex(corner(a, from, bottom), left),
                  b.AddVertex(corner(a, from, top), left), b.AddVertex(corner(c, from, top), left),
                  b.AddVertex(corner(c, from, bottom), left));
        const Vec3 right = a.right;
        b.AddQuad(b.AddVertex(corner(a, to, bottom), right), b.AddVertex(corner(a, to, top), right),
                  b.AddVertex(corner(c, to, top), right),
                  b.AddVertex(corner(c, to, bottom), right));
    }
}

void AddPiles(MeshBuilder& b, const Spline& path) {
    const float length = path.Length();
    b.SetColor(kPile);
    // Starts half a spacing in, so no pile stands right at the start of a piece. A 14 unit piece
    // gets pairs at 2, 6 and 10.
    for (float d = kPileEvery * 0.5f; d < length; d += kPileEvery) {
        const Cross at = CrossAt(path, d / length);
        for (float side : {-1.0f, 1.0f}) {
            // Puts the piles 3.9 units from the middle, 0.3 inside the deck's edge.
            const Vec3 top = at.middle + at.right * (side * (RoadPieces::kWidth * 0.5f - 0.3f));
            // Cylinders are placed by their centre, so this one reaches from the underside of the
            // deck at -0.35 down to -6.35.
            b.AddCylinder(top - Vec3{0, kPileDepth * 0.5f + kDeckDepth, 0}, 0.24f, kPileDepth, 10);
        }
    }
}

MeshPtr BoardwalkMesh(const std::string& name, const Spline& path) {
    MeshBuilder b;
    const float half = RoadPieces::kWidth * 0.5f;
    AddBand(b, path, -half, half, -kDeckDepth, 0.0f, kPlankLight, kPlankDark, kDeckSide);
    AddBand(b, path, -half, -half + 0.3f, 0.0f, kRail, kRailWhite, kRailRed, kRailWhite);
    AddBand(b, path, half - 0.3f, half, 0.0f, kRail, kRailWhite, kRailRed, kRailWhite);
    AddPiles(b, path);
    return b.Build(name);
}

MeshPtr CoinMesh() {
    static const MeshPtr mesh = [] {
        MeshBuilder b;
        b.SetColor(Rgba::Hex(0xf7c948));
        // Tips the cylinders from standing to facing along Z, so the coin is upright and shows its
        // face to the runner.
        b.SetTransform(Trs({0, 0, 0}, AngleAxis(90, {1, 0, 0}), {1, 1, 1}));
        b.AddCylinder({0, 0, 0}, 0.5f, 0.14f, 24);
        b.SetColor(Rgba::Hex(0xe0a526));
        // Narrower but thicker than the first disc, so it stands 0.02 proud on both faces.
        b.AddCylinder({0, 0, 0}, 0.34f, 0.18f, 20);
        return b.Build("Road Coin");
    }();
    return mesh;
}

void AddCoins(Scene& scene, Transform& piece, const RoadPieces::Piece& data) {
    for (const RoadPieces::CoinSpot& spot : data.coins) {
        // The offset follows the path's own right vector, so a row of coins keeps its lane round a
        // bend and climbs with a ramp.
        const Cross at = CrossAt(data.path, spot.along);
        GameObject& coin = scene.CreateGameObject("Coin", &piece);
        coin.transform.SetLocalPosition(at.middle + at.right * spot.across +
                                        Vec3{0, kCoinHeight, 0});
        MeshRenderer& renderer = coin.AddComponent<MeshRenderer>();
        renderer.mesh = CoinMesh();
        renderer.SetMaterial(Gold());
        coin.AddComponent<RoadCoin>();
    }
}

// An arc of `degrees` and radius `r` turning right (side 1) or left (-1), from the origin along +z.
Spline Bend(float degrees, float r, float side) {
    const float angle = glm::radians(degrees);
    // The usual handle length for drawing an arc with one cubic Bezier curve. For 45 degrees and
    // radius 18 it is about 4.77, and the end lands at 5.27 sideways and 12.73 forward.
    const float k = 4.0f / 3.0f * std::tan(angle / 4.0f) * r;
    const Vec3 end{side * (r - r * std::cos(angle)), 0, r * std::sin(angle)};
    const Vec3 direction{side * std::sin(angle), 0, std::cos(angle)};
    // The second handle lies straight behind the end along the exit direction, so the next piece
    // joins without a kink.
    return Spline({{0, 0, 0}, {0, 0, k}, end - direction * k, end});
}

// Climbs `rise` over `length`, level at both ends so that it joins flat pieces smoothly.
Spline Ramp(float length, float rise) {
    // Each handle has the height of its own end, which is what makes both ends level. A negative
    // rise gives the way down.
    return Spline({{0, 0, 0}, {0, 0, length * 0.4f}, {0, rise, length * 0.6f}, {0, rise, length}});
}

std::vector<RoadPieces::CoinSpot> Line(float across, int count, float from = 0.3f,
                                       float to = 0.85f) {
    std::vector<RoadPieces::CoinSpot> spots;
    // Spaces the coins evenly with one on each limit: five between 0.3 and 0.85 are 0.1375 apart.
    // The max keeps a single coin from dividing by zero and puts it at `from`.
    for (int i = 0; i < count; ++i)
        spots.push_back({from + (to - from) * float(i) / float(std::max(count - 1, 1)), across});
    return spots;
}

std::vector<RoadPieces::CoinSpot> Weave(int count, float amplitude) {
    std::vector<RoadPieces::CoinSpot> spots;
    for (int i = 0; i < count; ++i) {
        // Needs a count of at least two. With nine coins and amplitude 2.4, coin 2 sits at 0.375
        // along and 2.4 to the right, coin 4 in the middle and coin 6 at 2.4 to the left.
        const float t = float(i) / float(count - 1);
        spots.push_back(
            {0.2f + 0.7f * t, amplitude * std::sin(t * 2.0f * std::numbers::pi_v<float>)});
    }
    return spots;
}

void AddDeck(Scene& scene, Transform& root, const std::string& name, const Spline& path) {
    // Built once per piece: every copy of a piece shares its deck.
    static std::map<std::string, MeshPtr> decks;
    // The name is the only key, so two different paths must not share one: the second would be
    // given the first one's deck.
    MeshPtr& mesh = decks[name];
    if (!mesh) mesh = BoardwalkMesh(name, path);
    GameObject& deck = scene.CreateGameObject("Deck", &root);
    MeshRenderer& renderer = deck.AddComponent<MeshRenderer>();
    renderer.mesh = mesh;
    renderer.SetMaterial(Wood());
}

MeshPtr FinishArchMesh() {
    MeshBuilder b;
    const float half = RoadPieces::kWidth * 0.5f;
    // A chequered band across the deck where the run ends.
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 8; ++col) {
            // Row plus column picks the colour, so neighbours differ across and along.
            b.SetColor((row + col) % 2 == 0 ? Rgba::Hex(0x1f2430) : Rgba::Hex(0xf6f4ee));
            const float w = RoadPieces::kWidth / 8.0f;
            // Eight squares of 1.05 fill the width. The two rows cover 6.75 to 7.75 along the
            // road, with the posts at 7.5 standing beside them.
            b.AddBox({-half + w * (float(col) + 0.5f), 0.02f, 7.0f + 0.5f * float(row)},
                     {w, 0.04f, 0.5f});
        }
    for (float side : {-1.0f, 1.0f}) {
        b.SetColor(kRailWhite);
        b.AddRoundedBox({side * (half + 0.1f), 2.3f, 7.5f}, {0.5f, 4.6f, 0.5f}, 0.12f, 2, 4);
        b.SetColor(Rgba::Hex(0xf7c948));
        b.AddCylinder({side * (half + 0.1f), 4.75f, 7.5f}, 0.34f, 0.3f, 16);
    }
    b.SetColor(kRailRed);
    b.AddRoundedBox({0, 4.25f, 7.5f}, {RoadPieces::kWidth + 0.9f, 0.9f, 0.4f}, 0.15f, 2, 6);
    b.SetColor(kRailWhite);
    // The beam's near face is at 7.3 and this panel reaches 7.25, so it shows on the side the
    // runner comes from.
    b.AddRoundedBox({0, 4.25f, 7.28f}, {RoadPieces::kWidth - 0.8f, 0.5f, 0.06f}, 0.02f, 1, 4);
    return b.Build("Finish Arch");
}

}  // namespace

const std::vector<RoadPieces::Piece>& RoadPieces::Pieces() {
    // Built on the first call and kept for good, so the returned reference stays valid.
    static const std::vector<Piece> pieces = [] {
        std::vector<Piece> list;
        list.push_back({"Straight", Spline::Line({0, 0, 0}, {0, 0, 14}), Line(0, 5)});
        list.push_back({"StraightLeftLane", Spline::Line({0, 0, 0}, {0, 0, 14}), Line(-2.2f, 5)});
        list.push_back({"StraightRightLane", Spline::Line({0, 0, 0}, {0, 0, 14}), Line(2.2f, 5)});
        list.push_back({"Weave", Spline::Line({0, 0, 0}, {0, 0, 18}), Weave(9, 2.4f)});
        // Both bends lay their coins on the inside of the turn: left of the middle here, right of
        // it for the other.
        list.push_back({"BendLeft", Bend(45, 18, -1), Line(-1.6f, 5)});
        list.push_back({"BendRight", Bend(45, 18, 1), Line(1.6f, 5)});
        list.push_back({"RampUp", Ramp(14, 1.6f), Line(0, 4, 0.2f, 0.8f)});
        list.push_back({"RampDown", Ramp(14, -1.6f), Line(0, 4, 0.2f, 0.8f)});
        return list;
    }();
    return pieces;
}

Template<Stage> RoadPieces::StageTemplate(const Piece& piece) {
    // Captures the piece by value, because the template can outlive the argument it was made from.
    return Template<Stage>([piece](Scene& scene, Transform* parent) -> Stage& {
        GameObject& root = scene.CreateGameObject(piece.name, parent);
        root.AddComponent<SplineComputer>().SetLocalSpline(piece.path);
        AddDeck(scene, root.transform, piece.name, piece.path);
        AddCoins(scene, root.transform, piece);
        Stage& stage = root.AddComponent<Stage>();
        stage.ID = piece.name;
        return stage;
    });
}

Template<FinishController> RoadPieces::FinishTemplate() {
    return Template<FinishController>([](Scene& scene, Transform* parent) -> FinishController& {
        const Spline path = Spline::Line({0, 0, 0}, {0, 0, 10});
        GameObject& root = scene.CreateGameObject("Finish", parent);
        // The finish carries a path as the pieces do, 10 units long, so the road goes on for 2.5
        // units past the arch.
        root.AddComponent<SplineComputer>().SetLocalSpline(path);
        AddDeck(scene, root.transform, "Finish", path);
        GameObject& arch = scene.CreateGameObject("Arch", &root.transform);
        MeshRenderer& renderer = arch.AddComponent<MeshRenderer>();
        static const MeshPtr mesh = FinishArchMesh();
        renderer.mesh = mesh;
        renderer.SetMaterial(Wood());
        return root.AddComponent<FinishController>();
    });
}

void RoadPieces::Register() {
    for (const Piece& piece : Pieces())
        StageResources::Register(StageResources::Folder + piece.name, StageTemplate(piece));
}

}  // namespace zorvik
