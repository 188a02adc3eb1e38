#pragma once
// Gives a button its press feel: it shrinks with a little overshoot while held and bounces back
// when released, with a light pulse on the press. While it is shrunk an invisible child keeps the
// touch area at the button's resting size, so a finger near the edge still counts.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"
#include "engine/tween/ease.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/rect_transform.h"

namespace zorvik {

class ButtonAnimator : public Component, public PointerDownHandler, public PointerUpHandler {
public:
    // Scale factor while pressed.
    float buttonScaleOnPointerDown = 0.8f;
    // The invisible touch area, made when the animator is created.
    Ref<Image> clickableAreaPlaceholder;

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;

    Vec2 OriginalSizeDelta() const { return _originalSizeDelta; }
    Vec3 OriginalScale() const { return _originalScale; }

protected:
    void Awake() override;

private:
    bool CanAnimate() const;
    void ScaleTo(const Vec3& scale, Ease ease);
    // Grows the touch area by as much as the button has shrunk.
    void ResizePlaceholder();

    Button* _button = nullptr;
    RectTransform* _rectTransform = nullptr;
    Transform* _transform = nullptr;
    Vec2 _originalSizeDelta{0, 0};
    Vec3 _originalScale{1, 1, 1};
};

}  // namespace zorvik
