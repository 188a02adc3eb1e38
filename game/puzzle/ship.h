#pragma once
// The root of a ship template: it carries one grid.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/puzzle/grid_controller.h"

namespace zorvik {

class Ship : public Component {
public:
    Ref<GridController> grid;
};

}  // namespace zorvik
