#pragma once
// A line of text in the 3D world (the counter on a spawner block), drawn facing its transform's
// -z so that it reads from the front, centred on its origin by default. A text that faces the
// camera ignores its own rotation and is drawn upright toward whichever camera draws it, over
// whatever stands in front of it, so it reads the same however its object is turned or covered.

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
    // The thin ring round each glyph; its alpha sets how strongly it shows.
    Rgba outlineColor{0.08f, 0.1f, 0.16f, 0.55f};
    TextAnchor anchor = TextAnchor::MiddleCenter;
    bool bold = true;
    bool faceCamera = false;

    // Where the text is drawn for a camera turned by `cameraRotation`.
    Mat4 DrawMatrix(const Quat& cameraRotation) const;

    // Every text enabled on an active object.
    static const std::vector<TextMesh*>& Enabled();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace zorvik
