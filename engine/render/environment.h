#pragma once
// The look of the world around the models: the sky gradient, the ambient light from above and
// below, distance fog that melts the sea into the horizon, and the waves of the sea. The renderer
// uses the enabled one; without any it falls back to a plain daylight look.

#include <vector>

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace zorvik {

struct EnvironmentLook {
    Rgba skyTop = Rgba::Hex(0x4aa8f0);
    Rgba skyHorizon = Rgba::Hex(0xcdeeff);
    Rgba sunGlow = Rgba::Hex(0xfff3c8);
    Rgba skyAmbient = Rgba::Hex(0xb8d4f0);
    Rgba groundAmbient = Rgba::Hex(0x6f8aa0);
    Rgba fogColor = Rgba::Hex(0xcdeeff);
    float fogStart = 40.0f;  // world units from the camera
    float fogEnd = 140.0f;
    // Sea: the tallest crest above the rest level, the length of the longest wave, its speed.
    float waveHeight = 0.18f;
    float waveLength = 9.0f;
    float waveSpeed = 1.2f;
    Rgba seaDeep = Rgba::Hex(0x1b74c4);
    Rgba foam = Rgba::Hex(0xf4fbff);
};

class Environment : public Component {
public:
    EnvironmentLook look;

    static Environment* Current();
    // The current environment's look, or the defaults when the scene has none.
    static const EnvironmentLook& CurrentLook();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace zorvik
