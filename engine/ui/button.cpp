#include "engine/ui/button.h"

namespace zorvik {

void Button::OnPointerClick(PointerEventData&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    onClick.Raise();  // listeners may destroy this button: nothing of it is touched after
}

}  // namespace zorvik
