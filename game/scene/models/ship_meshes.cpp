#include "game/scene/models/ship_meshes.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/mesh_builder.h"

namespace zorvik {

namespace {

constexpr float kPi = 3.14159265358979f;

struct PaintState {
    ShipMeshes::Paint big = ShipMeshes::DefaultPaint(ShipStyle::Big);
    ShipMeshes::Paint small = ShipMeshes::DefaultPaint(ShipStyle::Small);
    unsigned version = 0;
};

PaintState& Paints() {
    static PaintState state;
    return state;
}

// The deck outline, counter-clockwise seen from above: a rounded stern, straight sides and a bow
// that curves to a point.
std::vector<Vec2> DeckOutline(float halfBeam, float sternZ, float bowStartZ, float bowZ) {
    std::vector<Vec2> outline;
    const int bowSteps = 14, sternSteps = 8;
    for (int i = 0; i <= bowSteps; ++i) {  // starboard side of the bow, from the sides to the tip
        const float t = float(i) / float(bowSteps);
        const float z = Lerp(bowStartZ, bowZ, t);
        // Full beam at first, then a fair curve in to a sharp stem.
        outline.push_back({halfBeam * (1 - std::pow(t, 2.2f)) * (1 - 0.12f * t) + 0.001f, z});
    }
    for (int i = bowSteps - 1; i >= 0; --i)
        outline.push_back({-outline[std::size_t(i)].x, outline[std::size_t(i)].y});
    const float r = std::min(halfBeam * 0.5f, 0.8f);
    for (int i = 0; i <= sternSteps; ++i) {  // the port corner of the stern, then the starboard one
        const float a = kPi - kPi * 0.5f * float(i) / float(sternSteps);
        outline.push_back({-halfBeam + r + r * std::cos(a), sternZ - r + r * std::sin(a)});
    }
    for (int i = 0; i <= sternSteps; ++i) {
        const float a = kPi * 0.5f - kPi * 0.5f * float(i) / float(sternSteps);
        outline.push_back({halfBeam - r + r * std::cos(a), sternZ - r + r * std::sin(a)});
    }
    return outline;
}

// A ring of the hull: the outline narrowed toward the keel.
std::vector<Vec3> Ring(const std::vector<Vec2>& outline, float y, float narrow) {
    std::vector<Vec3> ring;
    ring.reserve(outline.size());
    for (const Vec2& p : outline) ring.push_back({p.x * narrow, y, p.y});
    return ring;
}

Vec2 OutwardNormal(const std::vector<Vec2>& outline, std::size_t i) {
    const std::size_t n = outline.size();
    const Vec2 a = outline[(i + n - 1) % n], b = outline[(i + 1) % n];
    const Vec2 edge = b - a;
    Vec2 normal = glm::normalize(Vec2{edge.y, -edge.x});
    if (glm::dot(normal, outline[i]) < 0) normal = -normal;
    return normal;
}

// Joins ring k to ring k+1 with quads, shading with a normal that leans with the hull's slope.
void Band(MeshBuilder& b, const std::vector<Vec2>& outline, const std::vector<Vec3>& lower,
          const std::vector<Vec3>& upper, const Rgba& color, bool inward = false) {
    b.SetColor(color);
    const std::size_t n = outline.size();
    std::vector<std::uint32_t> lo, hi;
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 out = OutwardNormal(outline, i) * (inward ? -1.0f : 1.0f);
        // Perpendicular to the ring and to the climb from the lower ring to the upper one.
        const Vec3 rise = upper[i] - lower[i];
        const Vec3 normal = glm::normalize(Vec3{out.x, 0, out.y} * rise.y -
                                           Vec3{0, glm::dot(Vec2{rise.x, rise.z}, out), 0});
        lo.push_back(b.AddVertex(lower[i], normal));
        hi.push_back(b.AddVertex(upper[i], normal));
    }
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = (i + 1) % n;
        b.AddQuad(lo[i], lo[j], hi[j], hi[i]);
    }
}

// Whether `p` lies inside the convex outline with `margin` to spare.
bool InsideOutline(const std::vector<Vec2>& outline, const Vec2& p, float margin) {
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const Vec2 a = outline[i], c = outline[(i + 1) % outline.size()];
        const Vec2 edge = c - a;
        if (glm::length(edge) < 1e-6f) continue;
        Vec2 normal = glm::normalize(Vec2{edge.y, -edge.x});
        if (glm::dot(normal, (a + c) * 0.5f) < 0) normal = -normal;  // the origin is inside
        if (glm::dot(p - a, normal) > -margin) return false;
    }
    return true;
}

void Cap(MeshBuilder& b, const std::vector<Vec3>& ring, float y, bool up) {
    Vec3 center{0, y, 0};
    for (const Vec3& p : ring) center += Vec3{p.x, 0, p.z};
    center.x /= float(ring.size());
    center.z /= float(ring.size());
    const Vec3 normal{0, up ? 1.0f : -1.0f, 0};
    const std::uint32_t hub = b.AddVertex(center, normal);
    std::vector<std::uint32_t> edge;
    for (const Vec3& p : ring) edge.push_back(b.AddVertex({p.x, y, p.z}, normal));
    for (std::size_t i = 0; i < ring.size(); ++i)
        b.AddTriangle(hub, edge[i], edge[(i + 1) % ring.size()]);
}

}  // namespace

float ShipMeshes::SternZ(ShipStyle style, Int3 resolution) {
    return float(resolution.z) * 0.5f + kMargin + (style == ShipStyle::Big ? 3.2f : 1.9f);
}

ShipMeshes::Paint ShipMeshes::DefaultPaint(ShipStyle style) {
    if (style == ShipStyle::Big)
        return {Rgba::Hex(0xc8413a), Rgba::Hex(0x2d4a86), Rgba::Hex(0xf6f4ee),
                Rgba::Hex(0xf6f4ee), Rgba::Hex(0xd7ab7a), Rgba::Hex(0xd9483b)};
    return {Rgba::Hex(0x6e3f22), Rgba::Hex(0xc17d45), Rgba::Hex(0xe8c17a),
            Rgba::Hex(0xf0d9a8), Rgba::Hex(0xdcb584), Rgba::Hex(0xd9483b)};
}

const ShipMeshes::Paint& ShipMeshes::CurrentPaint(ShipStyle style) {
    return style == ShipStyle::Big ? Paints().big : Paints().small;
}

void ShipMeshes::SetPaint(ShipStyle style, const Paint& paint) {
    (style == ShipStyle::Big ? Paints().big : Paints().small) = paint;
    ++Paints().version;
}

void ShipMeshes::ResetPaint() {
    Paints().big = DefaultPaint(ShipStyle::Big);
    Paints().small = DefaultPaint(ShipStyle::Small);
    ++Paints().version;
}

unsigned ShipMeshes::PaintVersion() {
    return Paints().version;
}

float ShipMeshes::BowZ(Int3 resolution) {
    return -(float(resolution.z) * 0.5f + kMargin + 2.8f);
}

MeshPtr ShipMeshes::Hull(ShipStyle style, Int3 resolution) {
    return Hull(style, resolution, CurrentPaint(style));
}

MeshPtr ShipMeshes::Hull(ShipStyle style, Int3 resolution, const Paint& colors) {
    const float halfBeam = float(resolution.x) * 0.5f + kMargin;
    const float bowStart = -(float(resolution.z) * 0.5f + kMargin);
    const std::vector<Vec2> outline =
        DeckOutline(halfBeam, SternZ(style, resolution), bowStart, BowZ(resolution));
    const float top = kDeckHeight + 0.32f;
    MeshBuilder b;
    const auto rim = Ring(outline, top, 1.0f);
    const auto stripe = Ring(outline, top - 0.2f, 1.0f);
    const auto water = Ring(outline, 0.05f, 0.97f);
    const auto bilge = Ring(outline, -0.45f, 0.86f);
    const auto keel = Ring(outline, -0.8f, 0.58f);
    Band(b, outline, keel, bilge, colors.keel);
    Band(b, outline, bilge, water, colors.keel);
    Band(b, outline, water, stripe, colors.side);
    Band(b, outline, stripe, rim, colors.stripe);
    Cap(b, keel, -0.8f, false);
    // The bulwark: a rim on top and its inner face down to the deck.
    std::vector<Vec2> inner;
    for (std::size_t i = 0; i < outline.size(); ++i)
        inner.push_back(outline[i] - OutwardNormal(outline, i) * 0.16f);
    const auto innerTop = Ring(inner, top, 1.0f);
    const auto innerDeck = Ring(inner, kDeckHeight, 1.0f);
    b.SetColor(colors.rim);
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const std::size_t j = (i + 1) % outline.size();
        const std::uint32_t a = b.AddVertex(rim[i], {0, 1, 0}), c = b.AddVertex(rim[j], {0, 1, 0});
        const std::uint32_t d = b.AddVertex(innerTop[j], {0, 1, 0}),
                            e = b.AddVertex(innerTop[i], {0, 1, 0});
        b.AddQuad(a, c, d, e);
    }
    Band(b, inner, innerDeck, innerTop, colors.rim, true);
    b.SetColor(colors.deck);
    Cap(b, innerDeck, kDeckHeight, true);
    // Seams between the planks, each as long as the deck is at its place across the ship.
    b.SetColor(Rgba{colors.deck.r * 0.8f, colors.deck.g * 0.8f, colors.deck.b * 0.8f, 1});
    for (float x = -halfBeam + 0.45f; x < halfBeam - 0.3f; x += 0.45f) {
        float zMin = 1e9f, zMax = -1e9f;
        for (float z = BowZ(resolution); z <= SternZ(style, resolution); z += 0.05f)
            if (InsideOutline(inner, {x, z}, 0.06f)) {
                zMin = std::min(zMin, z);
                zMax = std::max(zMax, z);
            }
        if (zMax - zMin > 0.2f)
            b.AddBox({x, kDeckHeight + 0.004f, (zMin + zMax) * 0.5f},
                     {0.025f, 0.008f, zMax - zMin});
    }
    return b.Build(style == ShipStyle::Big ? "Big Hull" : "Small Hull");
}

float ShipMeshes::CabinHeight(ShipStyle style, Int3 resolution) {
    // The bridge stands above the box on deck, so that the cargo never hides it.
    const float box = float(std::max(resolution.y, 0));
    return style == ShipStyle::Big ? std::max(1.7f, box + 0.75f) : std::max(1.25f, box + 0.6f);
}

void ShipMeshes::AddWindows(MeshBuilder& b, const Vec3& center, const Vec3& size, float bottom,
                            float top) {
    // Storeys of about a metre and a bit, a row of panes high in each; crisp panes of their own
    // rather than colours smeared across the wall's few large faces.
    const int storeys = std::max(1, int(std::round((top - bottom) / 1.2f)));
    const float storey = (top - bottom) / float(storeys);
    const float pane = std::min(0.42f, storey * 0.4f);
    auto row = [&](float y, bool acrossX, float across, float facing, float sign) {
        const int panes = std::max(1, int((across - 0.5f) / 0.62f));
        const float pitch = (across - 0.5f) / float(panes);
        for (int i = 0; i < panes; ++i) {
            const float along = -(across - 0.5f) * 0.5f + pitch * (float(i) + 0.5f);
            const float width = std::min(pitch - 0.14f, 0.5f);
            const Vec3 at = acrossX ? Vec3{center.x + along, y, facing + sign * 0.012f}
                                    : Vec3{facing + sign * 0.012f, y, center.z + along};
            const Vec3 extent = acrossX ? Vec3{width, pane, 0.03f} : Vec3{0.03f, pane, width};
            b.SetColor(Rgba::Hex(0x27395a));
            b.AddBox(at, extent);
            // A glint in the upper corner, so the pane reads as glass.
            const Vec3 glint = acrossX ? Vec3{width * 0.28f, pane * 0.22f, sign * 0.008f}
                                       : Vec3{sign * 0.008f, pane * 0.22f, width * 0.28f};
            const Vec3 glintSize = acrossX ? Vec3{width * 0.22f, pane * 0.2f, 0.02f}
                                           : Vec3{0.02f, pane * 0.2f, width * 0.22f};
            b.SetColor(Rgba::Hex(0x8fb3d9));
            b.AddBox(at - glint + Vec3{0, pane * 0.44f, 0}, glintSize);
        }
    };
    for (int k = 0; k < storeys; ++k) {
        const float y = bottom + storey * (float(k) + 0.62f);
        row(y, true, size.x, center.z - size.z * 0.5f, -1);   // toward the bow
        row(y, false, size.z, center.x + size.x * 0.5f, 1);   // starboard
        row(y, false, size.z, center.x - size.x * 0.5f, -1);  // port
    }
}

MeshPtr ShipMeshes::Cabin(ShipStyle style, Int3 resolution) {
    MeshBuilder b;
    const float stern = SternZ(style, resolution);
    const float halfBeam = float(resolution.x) * 0.5f + kMargin;
    const float height = CabinHeight(style, resolution);
    if (style == ShipStyle::Big) {
        const float width = std::min(halfBeam * 1.5f, 5.5f), length = 2.3f;
        const float z = stern - 0.5f - length * 0.5f;
        const Vec3 body{0, kDeckHeight + height * 0.5f, z};
        b.SetColor(Rgba::Hex(0xf4f2ec));
        b.AddRoundedBox(body, {width, height, length}, 0.12f, 2, 6);
        AddWindows(b, body, {width, height, length}, kDeckHeight, kDeckHeight + height);
        b.SetColor(Rgba::Hex(0xd9483b));
        b.AddRoundedBox({0, kDeckHeight + height + 0.08f, z}, {width + 0.3f, 0.16f, length + 0.3f},
                        0.06f, 2, 1);
        // The funnel, red with a dark top.
        b.SetColor(Rgba::Hex(0xe0523f));
        b.AddCylinder({0, kDeckHeight + height + 0.75f, z + 0.2f}, 0.42f, 1.2f, 24);
        b.SetColor(Rgba::Hex(0x262a33));
        b.AddCylinder({0, kDeckHeight + height + 1.45f, z + 0.2f}, 0.44f, 0.22f, 24);
        b.SetColor(Rgba::Hex(0xf6f4ee));
        b.AddCylinder({0, kDeckHeight + height + 1.0f, z + 0.2f}, 0.43f, 0.16f, 24);
    } else {
        const float width = std::min(halfBeam * 1.2f, 3.2f), length = 1.3f;
        const float z = stern - 0.45f - length * 0.5f;
        const Vec3 body{0, kDeckHeight + height * 0.5f, z};
        b.SetColor(Rgba::Hex(0xf2e3c4));
        b.AddRoundedBox(body, {width, height, length}, 0.1f, 2, 6);
        AddWindows(b, body, {width, height, length}, kDeckHeight, kDeckHeight + height);
        b.SetColor(Rgba::Hex(0xd9483b));
        b.AddRoundedBox({0, kDeckHeight + height + 0.1f, z}, {width + 0.35f, 0.2f, length + 0.35f},
                        0.08f, 2, 1);
        // A short mast with a pennant.
        b.SetColor(Rgba::Hex(0x7a4a2a));
        b.AddCylinder({0, kDeckHeight + height + 0.9f, z}, 0.06f, 1.6f, 10);
        b.SetColor(Rgba::Hex(0xf7dc6f));
        b.AddPrism({{0.05f, z - 0.03f}, {0.75f, z}, {0.05f, z + 0.03f}},
                   kDeckHeight + height + 1.25f, kDeckHeight + height + 1.62f);
    }
    return b.Build(style == ShipStyle::Big ? "Big Cabin" : "Small Cabin");
}

MeshPtr ShipMeshes::GridFrame(Int3 resolution) {
    MeshBuilder b;
    const Vec3 size = resolution.ToVec3();
    // The floor: a pale tray with a faint line between cells.
    b.SetPainter([](const Vec3& p, const Vec3& n) {
        if (n.y < 0.5f) return Rgba::Hex(0xb98e5f);
        const float fx = std::fabs(p.x - std::round(p.x)), fz = std::fabs(p.z - std::round(p.z));
        const bool line = fx < 0.03f || fz < 0.03f;
        return line ? Rgba::Hex(0xc9a273) : Rgba::Hex(0xe6c99b);
    });
    // Its top stands clear of the deck and the plank seams (grid y 0 is the deck): a shared plane
    // would let the two flicker through each other in stripes.
    b.AddBox({size.x * 0.5f, kFloorTop - 0.05f, size.z * 0.5f},
             {size.x + 0.24f, 0.1f, size.z + 0.24f});
    b.SetPainter(nullptr);
    b.SetColor(Rgba::Hex(0xfdfbf5));
    const float bar = 0.07f;
    const float h = size.y;
    for (float x : {0.0f, size.x})
        for (float z : {0.0f, size.z})
            b.AddRoundedBox({x, h * 0.5f, z}, {bar, h, bar}, 0.03f, 1, 1);
    for (float y : {0.02f, h})
        for (float z : {0.0f, size.z})
            b.AddRoundedBox({size.x * 0.5f, y, z}, {size.x + bar, bar, bar}, 0.03f, 1, 1);
    for (float y : {0.02f, h})
        for (float x : {0.0f, size.x})
            b.AddRoundedBox({x, y, size.z * 0.5f}, {bar, bar, size.z + bar}, 0.03f, 1, 1);
    return b.Build("Grid Frame");
}

}  // namespace zorvik
