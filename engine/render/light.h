#pragma once
// The scene's directional light (the sun). It shines along its transform's forward axis.

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace zorvik {

enum class LightShadows { None, Hard, Soft };

class Light : public Component {
public:
    Rgba color = Rgba::White();
    float intensity = 1.0f;
    Rgba ambient = Rgba::Hex(0x8090a8);
    LightShadows shadows = LightShadows::Soft;
    float shadowStrength = 0.6f;

    // The active light the renderer uses (the last one enabled).
    static Light* Main();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace zorvik
