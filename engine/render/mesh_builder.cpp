/*
 * Gathers primitive shapes into one vertex and index list, which Build hands over as a mesh.
 * Primitives pass points and normals in their own space to AddVertex, which applies the current
 * transform and colour, then join the returned indices through AddQuad or AddTriangle, which
 * choose the winding. Transform, colour and painter therefore have to be set before the primitive
 * they are for. Append bypasses these steps for a finished mesh.
 */
#include "engine/render/mesh_builder.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_inverse.hpp>

namespace zorvik {

namespace {

constexpr float kPi = 3.14159265358979f;

// Samples of one axis of a rounded box: `segments` steps through each rounded end and `inner`
// steps over the flat middle.
std::vector<float> RoundedAxis(float half, float radius, int segments, int inner) {
    // With half 1, radius 0.25, segments 2 and inner 2 the samples are -1, -0.875, -0.75, 0, 0.75,
    // 0.875 and 1.
    std::vector<float> samples;
    const float flat = half - radius;
    for (int i = 0; i <= segments; ++i)
        samples.push_back(-half + radius * float(i) / float(segments));
    for (int i = 1; i < inner; ++i) samples.push_back(-flat + 2 * flat * float(i) / float(inner));
    for (int i = 0; i <= segments; ++i)
        samples.push_back(flat + radius * float(i) / float(segments));
    // A radius of 0 piles each end's samples on one point, and a radius equal to half leaves no
    // flat part; the repeats would make quads without area.
    samples.erase(std::unique(samples.begin(), samples.end(),
                              [](float a, float b) { return std::fabs(a - b) < 1e-6f; }),
                  samples.end());
    return samples;
}

}  // namespace

// The inverse transpose keeps normals square to an unevenly scaled surface: with x doubled, (1, 1,
// 0) becomes (0.5, 1, 0) before it is normalized. A negative determinant means the transform
// mirrors, which Append needs to know.
void MeshBuilder::SetTransform(const Mat4& transform) {
    _transform = transform;
    _normalTransform = Mat4(glm::inverseTranspose(glm::mat3(transform)));
    _flips = glm::determinant(glm::mat3(transform)) < 0;
}

// A painter, when set, wins over the plain colour and sees the position and normal before the
// transform. A normal too short to normalize becomes straight up.
std::uint32_t MeshBuilder::AddVertex(const Vec3& position, const Vec3& normal, const Vec2& uv) {
    Vertex v;
    v.position = Vec3(_transform * Vec4(position, 1.0f));
    const Vec3 n = Vec3(_normalTransform * Vec4(normal, 0.0f));
    v.normal = glm::length(n) > 1e-8f ? glm::normalize(n) : Vec3{0, 1, 0};
    v.uv = uv;
    v.color = _painter ? _painter(position, normal) : _color;
    _mesh.vertices.push_back(v);
    return std::uint32_t(_mesh.vertices.size() - 1);
}

// Swaps b and c when the cross product of two edges points against the summed normals. For a (0,
// 0, 0), b (1, 0, 0), c (0, 0, 1) with normals up it is (0, -1, 0), so they swap. Positions and
// normals are already transformed, so mirroring needs no extra step.
void MeshBuilder::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const Vertex& va = _mesh.vertices[a];
    const Vertex& vb = _mesh.vertices[b];
    const Vertex& vc = _mesh.vertices[c];
    const Vec3 face = glm::cross(vb.position - va.position, vc.position - va.position);
    if (glm::dot(face, va.normal + vb.normal + vc.normal) < 0) std::swap(b, c);
    _mesh.indices.insert(_mesh.indices.end(), {a, b, c});
}

// Splits the quad along a to c, so those two must be opposite corners.
void MeshBuilder::AddQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    AddTriangle(a, b, c);
    AddTriangle(a, c, d);
}

// Every face gets four vertices of its own, 24 in all, since a corner shared by three faces could
// not hold three normals.
void MeshBuilder::AddBox(const Vec3& center, const Vec3& size) {
    const Vec3 h = size * 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {-1.0f, 1.0f}) {
            Vec3 n{0, 0, 0};
            n[axis] = sign;
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            std::uint32_t corners[4];
            const float us[4] = {-1, 1, 1, -1}, vs[4] = {-1, -1, 1, 1};
            for (int i = 0; i < 4; ++i) {
                Vec3 p = n * h;
                p[u] = us[i] * h[u];
                p[v] = vs[i] * h[v];
                corners[i] = AddVertex(center + p, n, {us[i] * 0.5f + 0.5f, vs[i] * 0.5f + 0.5f});
            }
            AddQuad(corners[0], corners[1], corners[2], corners[3]);
        }
    }
}

// Lays a grid over each face of the sharp box, then pulls its points in until they lie `radius`
// away from an inner box. Neighbouring faces sample a shared edge alike, so their borders meet.
void MeshBuilder::AddRoundedBox(const Vec3& center, const Vec3& size, float radius, int segments,
                                int inner) {
    const Vec3 half = size * 0.5f;
    radius = std::clamp(radius, 0.0f, std::min({half.x, half.y, half.z}));
    segments = std::max(1, segments);
    inner = std::max(1, inner);
    const Vec3 flat = half - radius;
    for (int axis = 0; axis < 3; ++axis) {
        const int u = (axis + 1) % 3, v = (axis + 2) % 3;
        const std::vector<float> us = RoundedAxis(half[u], radius, segments, inner);
        const std::vector<float> vs = RoundedAxis(half[v], radius, segments, inner);
        for (float sign : {-1.0f, 1.0f}) {
            const std::uint32_t first = std::uint32_t(_mesh.vertices.size());
            for (float sv : vs) {
                for (float su : us) {
                    Vec3 p{0, 0, 0};
                    p[axis] = sign * half[axis];
                    p[u] = su;
                    p[v] = sv;
                    // With half 1 and radius 0.25, the point (1, 1, 0) has its core at (0.75,
                    // 0.75, 0); the normal is (0.707, 0.707, 0) and the point moves to about
                    // (0.927, 0.927, 0).
                    const Vec3 core = glm::clamp(p, -flat, flat);
                    Vec3 n = p - core;
                    // Point and core coincide when the radius is 0, so the face's own direction
                    // serves as the normal.
                    if (glm::length(n) < 1e-7f) {
                        n = Vec3{0, 0, 0};
                        n[axis] = sign;
                    } else {
                        n = glm::normalize(n);
                        p = core + n * radius;
                    }
                    const Vec2 uv{(su / half[u]) * 0.5f + 0.5f, (sv / half[v]) * 0.5f + 0.5f};
                    AddVertex(center + p, n, uv);
                }
            }
            const std::uint32_t row = std::uint32_t(us.size());
            for (std::uint32_t j = 0; j + 1 < vs.size(); ++j)
                for (std::uint32_t i = 0; i + 1 < row; ++i) {
                    const std::uint32_t a = first + j * row + i;
                    AddQuad(a, a + 1, a + row + 1, a + row);
                }
        }
    }
}

// Side and caps share no vertices, because their normals differ at the rim. At 24 segments the
// side has 50 vertices and each cap 49.
void MeshBuilder::AddCylinder(const Vec3& center, float radius, float height, int segments) {
    segments = std::max(3, segments);
    const float h = height * 0.5f;
    const std::uint32_t first = std::uint32_t(_mesh.vertices.size());
    // The last column repeats the first place with u at 1, so the texture does not run backwards
    // across the seam.
    for (int i = 0; i <= segments; ++i) {
        const float a = 2 * kPi * float(i) / float(segments);
        const Vec3 n{std::cos(a), 0, std::sin(a)};
        AddVertex(center + n * radius + Vec3{0, -h, 0}, n, {float(i) / float(segments), 0});
        AddVertex(center + n * radius + Vec3{0, h, 0}, n, {float(i) / float(segments), 1});
    }
    for (int i = 0; i < segments; ++i) {
        const std::uint32_t a = first + std::uint32_t(i) * 2;
        AddQuad(a, a + 1, a + 3, a + 2);
    }
    for (float sign : {-1.0f, 1.0f}) {
        const Vec3 n{0, sign, 0};
        const std::uint32_t hub = AddVertex(center + Vec3{0, sign * h, 0}, n, {0.5f, 0.5f});
        for (int i = 0; i < segments; ++i) {
            const float a0 = 2 * kPi * float(i) / float(segments);
            const float a1 = 2 * kPi * float(i + 1) / float(segments);
            const Vec3 p0{std::cos(a0) * radius, sign * h, std::sin(a0) * radius};
            const Vec3 p1{std::cos(a1) * radius, sign * h, std::sin(a1) * radius};
            const std::uint32_t b = AddVertex(
                center + p0, n, {p0.x / radius * 0.5f + 0.5f, p0.z / radius * 0.5f + 0.5f});
            const std::uint32_t c = AddVertex(
                center + p1, n, {p1.x / radius * 0.5f + 0.5f, p1.z / radius * 0.5f + 0.5f});
            AddTriangle(hub, b, c);
        }
    }
}

// Sweeps a small circle round the large one, repeating the first vertices at both seams: 24 by 10
// segments give 25 * 11 = 275 vertices.
void MeshBuilder::AddTorus(const Vec3& center, float majorRadius, float minorRadius,
                           int majorSegments, int minorSegments) {
    majorSegments = std::max(3, majorSegments);
    minorSegments = std::max(3, minorSegments);
    const std::uint32_t first = std::uint32_t(_mesh.vertices.size());
    const std::uint32_t row = std::uint32_t(minorSegments + 1);
    for (int i = 0; i <= majorSegments; ++i) {
        const float a = 2 * kPi * float(i) / float(majorSegments);
        const Vec3 out{std::cos(a), 0, std::sin(a)};
        for (int j = 0; j <= minorSegments; ++j) {
            const float b = 2 * kPi * float(j) / float(minorSegments);
            const Vec3 n = out * std::cos(b) + Vec3{0, std::sin(b), 0};
            AddVertex(center + out * majorRadius + n * minorRadius, n,
                      {float(i) / float(majorSegments), float(j) / float(minorSegments)});
        }
    }
    for (std::uint32_t i = 0; i < std::uint32_t(majorSegments); ++i)
        for (std::uint32_t j = 0; j < std::uint32_t(minorSegments); ++j) {
            const std::uint32_t a = first + i * row + j;
            AddQuad(a, a + 1, a + row + 1, a + row);
        }
}

// The uv also places the vertex: with size.x 10 and four cells, x runs -5, -2.5, 0, 2.5, 5 about
// the centre.
void MeshBuilder::AddGrid(const Vec3& center, const Vec2& size, int cellsX, int cellsZ) {
    cellsX = std::max(1, cellsX);
    cellsZ = std::max(1, cellsZ);
    const std::uint32_t first = std::uint32_t(_mesh.vertices.size());
    const std::uint32_t row = std::uint32_t(cellsX + 1);
    for (int j = 0; j <= cellsZ; ++j)
        for (int i = 0; i <= cellsX; ++i) {
            const Vec2 uv{float(i) / float(cellsX), float(j) / float(cellsZ)};
            AddVertex(center + Vec3{(uv.x - 0.5f) * size.x, 0, (uv.y - 0.5f) * size.y}, {0, 1, 0},
                      uv);
        }
    for (std::uint32_t j = 0; j < std::uint32_t(cellsZ); ++j)
        for (std::uint32_t i = 0; i < std::uint32_t(cellsX); ++i) {
            const std::uint32_t a = first + j * row + i;
            AddQuad(a, a + 1, a + row + 1, a + row);
        }
}

// Fewer than three points add nothing. Each wall has its own four vertices, which keeps the edges
// between walls sharp.
void MeshBuilder::AddPrism(const std::vector<Vec2>& outline, float y0, float y1) {
    const std::size_t n = outline.size();
    if (n < 3) return;
    Vec2 centroid{0, 0};
    for (const Vec2& p : outline) centroid += p;
    centroid /= float(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 a = outline[i], b = outline[(i + 1) % n];
        const Vec2 edge = b - a;
        // A quarter turn of the edge may point in or out, so it is checked against the direction
        // from the centroid. At x = 1 the edge (0, 2) gives (1, 0, 0); walked backwards it gives
        // (-1, 0, 0), which is flipped.
        Vec3 normal = glm::normalize(Vec3{edge.y, 0, -edge.x});
        const Vec2 mid = (a + b) * 0.5f - centroid;
        if (glm::dot(Vec2{normal.x, normal.z}, mid) < 0) normal = -normal;
        const std::uint32_t v0 = AddVertex({a.x, y0, a.y}, normal);
        const std::uint32_t v1 = AddVertex({b.x, y0, b.y}, normal);
        const std::uint32_t v2 = AddVertex({b.x, y1, b.y}, normal);
        const std::uint32_t v3 = AddVertex({a.x, y1, a.y}, normal);
        AddQuad(v0, v1, v2, v3);
    }
    // Caps as fans around the centroid: the outlines used here are star-shaped about it.
    for (float y : {y0, y1}) {
        const Vec3 normal{0, y == y1 ? 1.0f : -1.0f, 0};
        const std::uint32_t hub = AddVertex({centroid.x, y, centroid.y}, normal);
        std::vector<std::uint32_t> ring;
        for (const Vec2& p : outline) ring.push_back(AddVertex({p.x, y, p.y}, normal));
        for (std::size_t i = 0; i < n; ++i) AddTriangle(hub, ring[i], ring[(i + 1) % n]);
    }
}

// Colours and uvs are copied as they are, whatever colour or painter is set. Windings are kept
// rather than worked out from the normals, so a mirroring transform has to swap two corners.
void MeshBuilder::Append(const Mesh& mesh) {
    const std::uint32_t first = std::uint32_t(_mesh.vertices.size());
    for (const Vertex& v : mesh.vertices) {
        Vertex copy = v;
        copy.position = Vec3(_transform * Vec4(v.position, 1.0f));
        copy.normal = glm::normalize(Vec3(_normalTransform * Vec4(v.normal, 0.0f)));
        _mesh.vertices.push_back(copy);
    }
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        std::uint32_t a = first + mesh.indices[i], b = first + mesh.indices[i + 1],
                      c = first + mesh.indices[i + 2];
        if (_flips) std::swap(b, c);
        _mesh.indices.insert(_mesh.indices.end(), {a, b, c});
    }
}

// Empties the builder, so indices start at 0 again and earlier ones no longer apply; transform,
// colour and painter stay for the next mesh.
MeshPtr MeshBuilder::Build(std::string name) {
    auto mesh = std::make_shared<Mesh>(std::move(_mesh));
    mesh->name = std::move(name);
    mesh->MarkChanged();
    _mesh = Mesh{};
    return mesh;
}

}  // namespace zorvik
