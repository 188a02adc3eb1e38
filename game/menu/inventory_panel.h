#pragma once
// The inventory tab's page. The panel itself adds nothing to the panel protocol; what the page
// shows is the work of the components on it.

#include "game/ui/ui_panel.h"

namespace zorvik {

class InventoryPanel : public UIPanel {};

}  // namespace zorvik
