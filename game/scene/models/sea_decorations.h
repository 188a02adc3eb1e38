#pragma once
// The sea's idle life around the ship: buoys that bob and rock, gulls circling overhead with
// flapping wings, a lighthouse on a rock with its lamp turning, and clouds drifting across the
// sky. Each model is authored by the size it should take in the world and scaled to it from the
// bounds of what it draws.

#include <vector>

#include "engine/core/scene.h"

namespace zorvik {

class AutoAnimation;

struct SeaDecorations {
    std::vector<GameObject*> buoys;
    std::vector<GameObject*> gulls;
    GameObject* lighthouse = nullptr;
    std::vector<GameObject*> clouds;
    // Every motion, for tests and tools.
    std::vector<AutoAnimation*> motions;

    static SeaDecorations Build(Scene& scene);
};

}  // namespace zorvik
