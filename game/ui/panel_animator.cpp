/*
 * Shrinks the chosen elements to zero, tweens each back to its recorded scale after a staggered
 * delay, and reports the end through a timed call. Elements and scales sit in two parallel lists,
 * which SetTransforms fills together and the tweens read by index.
 */
#include "game/ui/panel_animator.h"

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace zorvik {

void PanelAnimator::SetTransforms() {
    if (autoSelectAnimatedObjects) {
        animatedTransforms.clear();
        for (Transform* child : transform.Children()) {
            const GameObject& object = child->gameObject;
            if (object.GetComponent<Image>() || object.GetComponent<Text>())
                animatedTransforms.emplace_back(child);
        }
    }
    _animatedTransformOriginalScales.clear();
    // Scales are read as they stand, so this must run while the elements are at rest, not midway
    // through a pop-in. An empty reference gets a placeholder of 1 to keep the indices aligned.
    for (const Ref<Transform>& element : animatedTransforms)
        _animatedTransformOriginalScales.push_back(element ? element->LocalScale() : Vec3(1));
    _didSetTransforms = true;
}

void PanelAnimator::AnimatePanelOpen(std::function<void()> onComplete) {
    if (!_didSetTransforms) SetTransforms();
    // A pop-in still under way gives way to this one, which starts every element from nothing.
    for (Tween& running : _popTweens) running.Kill();
    _popTweens.clear();
    const float d = individualAnimationDuration;
    const float s = delayBetweenAnimations;
    const std::size_t n = animatedTransforms.size();
    for (std::size_t i = 0; i < n; ++i) {
        Transform* element = animatedTransforms[i].Get();
        if (!element) continue;
        element->SetLocalScale({0, 0, 0});
        const float duration = i + 1 == n ? 1.5f * d : d;
        _popTweens.push_back(tween::Scale(*element, _animatedTransformOriginalScales[i], duration)
                                 .SetEase(Ease::OutBack)
                                 .SetDelay(s * float(i)));
    }
    // The callback may destroy this animator, so it is held by reference and checked again before
    // the event is raised.
    const Ref<PanelAnimator> self = this;
    // With the default times and three elements, the last starts at 0.4 s and runs 0.6 s; this
    // call comes at 0.4 + 0.2 * 3 = 1.0 s, just as it ends.
    tween::DelayedCall(d + s * float(n), [self, done = std::move(onComplete)] {
        if (done) done();
        if (PanelAnimator* animator = self.Get()) animator->OnAnimationFinished.Raise();
    }).SetTarget(*this);
}

}  // namespace zorvik
