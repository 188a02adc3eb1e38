#pragma once
// How a mesh surface looks. Materials are shared between renderers until code copies one to change
// it (a static block gets its own copy in its tile colour).

#include <memory>
#include <string>

#include "engine/math/math.h"

namespace zorvik {

enum class MaterialKind {
    Lit,      // diffuse and a soft specular under the directional light
    Unlit,    // flat colour (sky, effects)
    Outline,  // drawn as a slightly inflated back-face shell behind the body: the "can leave" rim
    Water,    // the animated sea
};

struct Material {
    std::string name;
    MaterialKind kind = MaterialKind::Lit;
    Rgba color = Rgba::White();
    Rgba emission = Rgba::Clear();
    float smoothness = 0.3f;
    float outlineWidth = 0.06f;  // world units, for MaterialKind::Outline
    bool transparent = false;    // blended, drawn after opaque geometry
    // A shaded-down look with the same colour (a block that cannot leave yet): 1 keeps the
    // colour's saturation and brightness, lower values grey and darken it.
    float saturation = 1.0f;
    float brightness = 1.0f;
    bool doubleSided = false;  // thin parts (flags, lids) are seen from both sides

    std::shared_ptr<Material> Copy() const { return std::make_shared<Material>(*this); }
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace zorvik
