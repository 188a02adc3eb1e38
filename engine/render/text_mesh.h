#pragma once
// A line of text in the 3D world (the counter on a spawner block), drawn facing its transform's
// -z so that it reads from the front, centred on its origin by default.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace zorvik {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class TextMesh : public Component {
public:
    std::string text;
    float characterSize = 0.1f;  // world height of one line
    Rgba color = Rgba::White();
    TextAnchor anchor = TextAnchor::MiddleCenter;
    bool bold = true;

    // Every text enabled on an active object.
    static const std::vector<TextMesh*>& Enabled();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace zorvik
