#pragma once
// Geometry in the object's own space: plain vertex and index arrays a renderer uploads.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/math.h"

namespace zorvik {

struct Vertex {
    Vec3 position{0, 0, 0};
    Vec3 normal{0, 1, 0};
    Vec2 uv{0, 0};
    Rgba color = Rgba::White();  // multiplied with the material colour
};

class Mesh {
public:
    std::string name;
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;  // triangles, clockwise seen from the front (left-handed)

    Bounds LocalBounds() const;
    // Bumped by whoever edits the arrays, so that a renderer knows to upload them again.
    void MarkChanged() { ++_version; }
    unsigned long long Version() const { return _version; }

private:
    unsigned long long _version = 0;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace zorvik
