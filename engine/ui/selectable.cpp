/*
 * Tracks whether a widget is pressed and tints its target graphic to match. Pointer events only
 * change the pressed flag; Update compares the resulting colour with the current fade target and
 * starts a new fade when they differ.
 */
#include "engine/ui/selectable.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/canvas_group.h"

namespace zorvik {

Selectable::Selectable() {
    if (Graphic* own = gameObject.GetComponent<Graphic>()) targetGraphic = own;
}

void Selectable::Start() {
    // Covers a graphic that was added to the object after this component was constructed.
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::IsInteractableAt(transform);
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (IsInteractable()) _pressed = true;
}

void Selectable::OnPointerUp(PointerEventData&) {
    // Clears without asking IsInteractable, so a widget switched off during a press doesn't stay
    // pressed.
    _pressed = false;
}

void Selectable::OnDisable() {
    _pressed = false;
    ApplyStateInstantly();
}

Rgba Selectable::StateColor() const {
    if (transition != Transition::ColorTint) return Rgba::White();
    // Disabled wins over pressed. The multiplier scales alpha as well as the colour channels.
    Rgba c = !IsInteractable() ? colors.disabledColor
                               : (_pressed ? colors.pressedColor : colors.normalColor);
    return {c.r * colors.colorMultiplier, c.g * colors.colorMultiplier,
            c.b * colors.colorMultiplier, c.a * colors.colorMultiplier};
}

void Selectable::ApplyStateInstantly() {
    _shown = _from = _to = StateColor();
    _fade = 1;
    if (Graphic* graphic = targetGraphic.Get()) graphic->SetTint(_shown);
}

void Selectable::Update() {
    // A press tints at once and a release fades back, the way a finger expects it.
    const Rgba wanted = StateColor();
    if (!(wanted == _to)) {
        // Starting from the colour on show keeps an interrupted fade from jumping.
        _from = _shown;
        _to = wanted;
        _fade = _pressed || colors.fadeDuration <= 0 ? 1.0f : 0.0f;
    }
    if (_fade < 1) _fade = std::min(1.0f, _fade + Time::UnscaledDeltaTime() / colors.fadeDuration);
    _shown = Lerp(_from, _to, _fade);
    if (Graphic* graphic = targetGraphic.Get()) graphic->SetTint(_shown);
}

}  // namespace zorvik
