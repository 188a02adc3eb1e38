#pragma once
// Keeps its rectangle on its canvas's content area: the screen's safe area (clear of notches and
// rounded corners), narrowed to a centred portrait column in a landscape window. Put it full-screen
// under the canvas and the screen's content under it; backgrounds and covers that must reach every
// edge stay outside it. It follows the area when the screen changes.

#include "engine/core/component.h"

namespace zorvik {

class SafeAreaFitter : public Component {
public:
    // Applies the current content area now.
    void Apply();

protected:
    void Awake() override { Apply(); }
    void LateUpdate() override { Apply(); }
};

}  // namespace zorvik
