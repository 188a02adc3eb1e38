#pragma once
// A line of text in the 3D world (the counter on a spawner block), drawn facing its transform's
// -z so that it reads from the front, centred on its origin by default.

#include <string>

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace zorvik {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
                        LowerLeft, LowerCenter, LowerRight };

class TextMesh : public Component {
public:
    std::string text;
    float characterSize = 0.1f;  // world height of one line
    Rgba color = Rgba::White();
    TextAnchor anchor = TextAnchor::MiddleCenter;
    bool bold = true;
};

}  // namespace zorvik
