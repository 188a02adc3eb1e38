#pragma once
// Plain boxes that stand in for the puzzle's models wherever no drawn model is given (headless
// scenes, tools, tests); the game's own models replace them through the templates.

#include <string>

#include "engine/render/mesh.h"

namespace zorvik {

class PlaceholderMesh {
public:
    PlaceholderMesh() = delete;

    // An axis-aligned box of `size` around `center`, in the object's own space.
    static MeshPtr Box(const Vec3& center, const Vec3& size, const std::string& name);
};

}  // namespace zorvik
