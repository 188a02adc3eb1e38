#pragma once
// The currency bar: a panel holding the gold and gem counters, shown by the UI manager in the menu,
// during play and on the success screen.

#include "engine/core/ref.h"
#include "game/ui/ui_panel.h"

namespace zorvik {

class CurrencyController;

class CurrencyPanel : public UIPanel {
public:
    Ref<CurrencyController> currencyController;
    // The gem counter beside it, out of sight until the player has gems.
    Ref<CurrencyController> gemCurrencyController;
};

}  // namespace zorvik
