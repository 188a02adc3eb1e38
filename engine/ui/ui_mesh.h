#pragma once
// The geometry a graphic makes of itself, in its own local units (relative to its pivot), before
// the canvas renderer carries it to the screen and applies tints, group alpha and clipping.

#include <cstdint>
#include <vector>

#include "engine/math/math.h"
#include "engine/render/ui_draw_list.h"

namespace zorvik {

struct UiMeshVertex {
    Vec2 position{0, 0};
    Vec2 uv{0, 0};
    Rgba color = Rgba::White();
    Rgba color2 = Rgba::Clear();
    Vec4 a{0, 0, 0, 0};  // see UiVertexMode
    Vec4 b{0, 0, 0, 0};
    UiVertexMode mode = UiVertexMode::Solid;
    int nativeLevel = 0;  // a sprite's: see Sprite::nativeLevel
};

class UiMesh {
public:
    std::vector<UiMeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    const UiTexture* spriteTexture = nullptr;
    const UiTexture* glyphTexture = nullptr;

    void Clear() {
        vertices.clear();
        indices.clear();
        spriteTexture = nullptr;
        glyphTexture = nullptr;
    }
    bool IsEmpty() const { return indices.empty(); }

    std::uint32_t Add(const UiMeshVertex& vertex) {
        vertices.push_back(vertex);
        return std::uint32_t(vertices.size() - 1);
    }
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        indices.insert(indices.end(), {a, b, c});
    }
    // Corners in order bottom left, top left, top right, bottom right.
    void AddQuad(const UiMeshVertex& bl, const UiMeshVertex& tl, const UiMeshVertex& tr,
                 const UiMeshVertex& br) {
        const std::uint32_t i = Add(bl);
        Add(tl);
        Add(tr);
        Add(br);
        indices.insert(indices.end(), {i, i + 1, i + 2, i + 2, i + 3, i});
    }
};

}  // namespace zorvik
