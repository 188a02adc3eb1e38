#pragma once
// The particle effects: the burst of a block that pops in or leaves, and the confetti of a win.
// Both are templates; the caller places and plays them.

#include "engine/core/scene.h"
#include "engine/render/particle_system.h"

namespace zorvik {

class Effects {
public:
    Effects() = delete;

    // Bright flecks and a puff, about half a second.
    static ParticleSystem& BuildPopBurst(Scene& scene, Transform* parent);
    // Paper cards in the block colours, raining for a couple of seconds.
    static ParticleSystem& BuildConfetti(Scene& scene, Transform* parent);
};

}  // namespace zorvik
