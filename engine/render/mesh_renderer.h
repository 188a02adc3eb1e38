#pragma once
// Draws a mesh with one or more materials: each material draws the whole mesh in turn (the body,
// then e.g. an outline pass).

#include <vector>

#include "engine/core/component.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace zorvik {

class MeshRenderer : public Component {
public:
    MeshPtr mesh;
    std::vector<MaterialPtr> materials;
    bool castShadows = true;
    bool receiveShadows = true;

    MaterialPtr Material() const { return materials.empty() ? nullptr : materials.front(); }
    void SetMaterial(MaterialPtr material) { materials = {std::move(material)}; }
    // The world-space box around the mesh, for culling and for layout code.
    Bounds WorldBounds() const;

    // Every renderer enabled on an active object, in the order they were enabled.
    static const std::vector<MeshRenderer*>& Enabled();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace zorvik
