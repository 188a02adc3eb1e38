/*
 * Animates a button's scale on press and release while keeping its touch area steady. Awake
 * records the resting size and scale and creates the transparent child. Each pointer event then
 * starts a tween through ScaleTo, and every tween update resizes the child to offset the button's
 * current scale.
 */
#include "game/ui/button_animator.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/tween/tween.h"
#include "game/feedback/haptic_manager.h"

namespace zorvik {

void ButtonAnimator::Awake() {
    _button = GetComponent<Button>();
    _rectTransform = &RectTransform::Ensure(gameObject);
    _transform = &transform;
    // Both tweens aim at values derived from these, so repeated presses never add up.
    _originalSizeDelta = _rectTransform->Size();
    _originalScale = transform.LocalScale();

    GameObject& area = gameObject.scene.CreateGameObject("ClickableArea", &transform);
    RectTransform& rect = RectTransform::Ensure(area);
    area.transform.SetLocalScale({1, 1, 1});
    rect.Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, _originalSizeDelta);
    Image& image = area.AddComponent<Image>();
    // Fully transparent, yet still hit by the pointer.
    image.color = Rgba{0, 0, 0, 0};
    clickableAreaPlaceholder = &image;
}

bool ButtonAnimator::CanAnimate() const {
    return _button && _button->IsActiveAndEnabled() && _button->IsInteractable();
}

void ButtonAnimator::ResizePlaceholder() {
    Image* area = clickableAreaPlaceholder.Get();
    const float current = glm::length(_transform->LocalScale());
    // A scale near zero would make the division below blow up, so the area keeps its last size.
    if (!area || current <= 1e-6f) return;
    // The child inherits the button's scale, so it grows by the inverse: at 0.8 the factor is
    // 1.25, and a width of 100 becomes 125, which shows as 100 again.
    const float factor = glm::length(_originalScale) / current;
    area->rectTransform().SetSizeDelta(_originalSizeDelta * factor);
}

void ButtonAnimator::ScaleTo(const Vec3& scale, Ease ease) {
    // Ends a tween still running, so a quick release does not leave two of them driving the same
    // scale.
    tween::Kill(*_transform);
    tween::Scale(*_transform, scale, 0.2f).SetEase(ease).OnUpdate([this] { ResizePlaceholder(); });
}

void ButtonAnimator::OnPointerDown(PointerEventData&) {
    if (!CanAnimate()) return;
    ScaleTo(_originalScale * buttonScaleOnPointerDown, Ease::OutBack);
    // Felt as a press, unless the player has switched vibration off.
    HapticManager::Haptic(HapticType::LightImpact);
}

void ButtonAnimator::OnPointerUp(PointerEventData&) {
    if (!CanAnimate()) return;
    ScaleTo(_originalScale, Ease::OutBounce);
}

}  // namespace zorvik
