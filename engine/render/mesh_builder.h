#pragma once
// Builds meshes in code: the game's models are made of these primitives, placed with a transform
// and painted with vertex colours. Triangles are wound from the vertex normals, so a primitive only
// has to say where its surface faces.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/mesh.h"

namespace zorvik {

class MeshBuilder {
public:
    // Paints a vertex from its position and normal in the primitive's own space (grooves, stripes).
    using Painter = std::function<Rgba(const Vec3& position, const Vec3& normal)>;

    // Colour of the vertices added from now on, and the placement of the primitives added from now
    // on (multiplied onto positions and normals).
    void SetColor(const Rgba& color) { _color = color; }
    void SetPainter(Painter painter) { _painter = std::move(painter); }
    void SetTransform(const Mat4& transform);
    void ResetTransform() { SetTransform(Mat4(1.0f)); }

    std::uint32_t AddVertex(const Vec3& position, const Vec3& normal, const Vec2& uv = {0, 0});
    // Adds the triangle wound so that its front faces along its vertices' normals.
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    // a, b, c, d go round the quad's edge in either direction.
    void AddQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d);

    void AddBox(const Vec3& center, const Vec3& size);
    // A box whose edges and corners are rounded with `radius`, each round in `segments` steps.
    // `inner` extra cuts across each flat face give painters room for detail.
    void AddRoundedBox(const Vec3& center, const Vec3& size, float radius, int segments = 4,
                       int inner = 1);
    // Upright (along y), with both caps.
    void AddCylinder(const Vec3& center, float radius, float height, int segments = 24);
    // A ring lying in the xz plane.
    void AddTorus(const Vec3& center, float majorRadius, float minorRadius, int majorSegments = 24,
                  int minorSegments = 10);
    // A flat grid facing +y, centred on `center`, `cells` quads along each side.
    void AddGrid(const Vec3& center, const Vec2& size, int cellsX, int cellsZ);
    // A prism: the polygon (xz, in either order) from height y0 up to y1, with both caps.
    void AddPrism(const std::vector<Vec2>& outline, float y0, float y1);

    void Append(const Mesh& mesh);
    std::size_t VertexCount() const { return _mesh.vertices.size(); }
    MeshPtr Build(std::string name);

private:
    Mat4 _transform{1.0f};
    Mat4 _normalTransform{1.0f};
    bool _flips = false;  // the transform mirrors, so windings turn over
    Rgba _color = Rgba::White();
    Painter _painter;
    Mesh _mesh;
};

}  // namespace zorvik
