#pragma once
// The currency bar: a panel holding the gold counter, shown by the UI manager in the menu, during
// play and on the success screen.

#include "engine/core/ref.h"
#include "game/ui/ui_panel.h"

namespace zorvik {

class CurrencyController;

class CurrencyPanel : public UIPanel {
public:
    Ref<CurrencyController> currencyController;
};

}  // namespace zorvik
