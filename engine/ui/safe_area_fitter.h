#pragma once
// Keeps its rectangle inside the screen's safe area (clear of notches and rounded corners): put it
// full-screen under the canvas and the screen's content under it. It follows the safe area when
// the screen changes.

#include "engine/core/component.h"

namespace zorvik {

class SafeAreaFitter : public Component {
public:
    // Applies the current safe area now.
    void Apply();

protected:
    void Awake() override { Apply(); }
    void LateUpdate() override { Apply(); }
};

}  // namespace zorvik
