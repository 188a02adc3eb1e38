#pragma once
// Pops a panel's elements in one after another, each from nothing to its resting size with a
// little overshoot; the last one takes half as long again, so the sequence lands softly.

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"
#include "engine/tween/tween_handle.h"

namespace zorvik {

class PanelAnimator : public Component {
public:
    float individualAnimationDuration = 0.4f;
    float delayBetweenAnimations = 0.2f;
    // Pick the direct children that show an image or a text, in child order.
    bool autoSelectAnimatedObjects = true;
    // The elements in pop-in order (authored when not picked automatically).
    std::vector<Ref<Transform>> animatedTransforms;

    // Raised after each pop-in has finished.
    Event<> OnAnimationFinished;

    void AnimatePanelOpen(std::function<void()> onComplete);
    // Picks the elements and records their resting scales; done once, on the first pop-in.
    void SetTransforms();
    bool DidSetTransforms() const { return _didSetTransforms; }

private:
    std::vector<Vec3> _animatedTransformOriginalScales;
    bool _didSetTransforms = false;
    std::vector<Tween> _popTweens;
};

}  // namespace zorvik
