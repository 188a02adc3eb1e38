#pragma once
// A touch area on the menu: the first finger down on it starts the level waiting behind the menu.

#include "engine/core/component.h"
#include "engine/ui/pointer_handlers.h"

namespace zorvik {

class TapToStart : public Component, public PointerDownHandler {
public:
    void OnPointerDown(PointerEventData& data) override;
};

}  // namespace zorvik
