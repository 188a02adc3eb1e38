#pragma once
// A pressable widget: its click listeners run, in the order they subscribed, when a finger that
// went down on it is released over it, while it is interactable.
//
//     button.onClick.Subscribe(this, &GameplayPanel::OnClickedUndoButton);

#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace zorvik {

class Button : public Selectable, public PointerClickHandler {
public:
    Event<> onClick;

    void OnPointerClick(PointerEventData& data) override;
};

}  // namespace zorvik
