/*
 * Builds one raised shape for each tile colour and serves it by colour. The outline helpers return
 * flat corner lists, which Make raises into prisms of one thickness; the ring and the bars come
 * straight from the builder. For fills its table for all colours on the first call, and All reads
 * through For, so both give out the same meshes. The table is indexed by the enum's value, so the
 * tile colours have to run from 0 without gaps.
 */
#include "game/scene/models/block_symbols.h"

#include <cmath>
#include <vector>

#include "engine/render/mesh_builder.h"

namespace zorvik {

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kThick = 0.03f;
constexpr float kR = BlockSymbols::kRadius;

// A regular or starred outline: `points` corners alternating between the two radii.
std::vector<Vec2> Polygon(int points, float outer, float inner, float turnDegrees) {
    std::vector<Vec2> outline;
    for (int i = 0; i < points; ++i) {
        // Angles are counted from the +x axis, so a turn of 90 puts the first corner on the +y
        // axis.
        const float a = (turnDegrees + 360.0f * float(i) / float(points)) * kPi / 180.0f;
        // Equal radii give a regular shape. A star needs an even count, or two outer corners would
        // meet where the outline closes: 10 points 36 degrees apart make five tips.
        const float r = i % 2 == 0 ? outer : inner;
        outline.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return outline;
}

// A plus of two arms `width` wide, turned by `turnDegrees`.
std::vector<Vec2> Plus(float reach, float width, float turnDegrees) {
    const float w = width / 2;
    // The corners must follow one another round the outline, as the prism is raised from them in
    // this order.
    const std::vector<Vec2> corners = {{w, w},      {reach, w},   {reach, -w}, {w, -w},
                                       {w, -reach}, {-w, -reach}, {-w, -w},    {-reach, -w},
                                       {-reach, w}, {-w, w},      {-w, reach}, {w, reach}};
    const float a = turnDegrees * kPi / 180.0f, c = std::cos(a), s = std::sin(a);
    std::vector<Vec2> turned;
    for (const Vec2& p : corners) turned.push_back({p.x * c - p.y * s, p.x * s + p.y * c});
    return turned;
}

// A new tile colour needs its own case here; without one its mesh would be built with no shape in
// it.
MeshPtr Make(TileColor color) {
    MeshBuilder b;
    switch (color) {
        case TileColor::Green:
            b.AddPrism(Polygon(28, kR * 0.85f, kR * 0.85f, 0), 0, kThick);
            break;
        case TileColor::Red:
            b.AddPrism(Polygon(3, kR * 1.15f, kR * 1.15f, 90), 0, kThick);
            break;
        case TileColor::Blue:
            // The radius reaches to the corners, so the half side is 1.4 * cos 45, about 0.99 of
            // kR, which matches the other symbols.
            b.AddPrism(Polygon(4, kR * 1.4f, kR * 1.4f, 45), 0, kThick);
            break;
        case TileColor::Yellow:
            b.AddPrism(Polygon(10, kR * 1.15f, kR * 0.48f, 90), 0, kThick);
            break;
        case TileColor::Purple:
            b.AddPrism({{0, kR * 1.2f}, {kR * 0.65f, 0}, {0, -kR * 1.2f}, {-kR * 0.65f, 0}}, 0,
                       kThick);
            break;
        case TileColor::Pink:
            b.AddTorus({0, kThick / 2, 0}, kR * 0.72f, kR * 0.22f, 28, 8);
            break;
        case TileColor::Orange:
            b.AddPrism(Plus(kR, kR * 0.55f, 0), 0, kThick);
            break;
        case TileColor::Gray:
            b.AddPrism(Plus(kR * 1.1f, kR * 0.45f, 45), 0, kThick);
            break;
        case TileColor::DarkGray:
            b.AddBox({0, kThick / 2, kR * 0.45f}, {kR * 2, kThick, kR * 0.5f});
            b.AddBox({0, kThick / 2, -kR * 0.45f}, {kR * 2, kThick, kR * 0.5f});
            break;
    }
    return b.Build("Symbol " + std::string(GridHelper::TileColorName(color)));
}

}  // namespace

MeshPtr BlockSymbols::For(TileColor color) {
    static const std::array<MeshPtr, GridHelper::kColorCount> meshes = [] {
        std::array<MeshPtr, GridHelper::kColorCount> made{};
        for (int c = 0; c < GridHelper::kColorCount; ++c) made[std::size_t(c)] = Make(TileColor(c));
        return made;
    }();
    const int index = int(color);
    // A value outside the table gives null instead of a read past its end, so callers must be
    // ready for null.
    return index >= 0 && index < GridHelper::kColorCount ? meshes[std::size_t(index)] : nullptr;
}

std::array<MeshPtr, GridHelper::kColorCount> BlockSymbols::All() {
    std::array<MeshPtr, GridHelper::kColorCount> all{};
    for (int c = 0; c < GridHelper::kColorCount; ++c) all[std::size_t(c)] = For(TileColor(c));
    return all;
}

MaterialPtr BlockSymbols::Material() {
    static const MaterialPtr material = [] {
        // The namespace is needed: inside this class plain Material means this very function, not
        // the type.
        auto m = std::make_shared<zorvik::Material>();
        m->name = "Block Symbol";
        m->kind = MaterialKind::Unlit;
        return m;
    }();
    return material;
}

}  // namespace zorvik
