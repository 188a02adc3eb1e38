#pragma once
// Dresses the ship of the stage to come before it is called for: each frame it asks the level
// controller which stage the next load brings in, has that ship's meshes made ahead (see
// ShipFittings) and, once they are made, sent to the GPU over the frames that follow, while the
// screen on show (the level's end, the menu, the stage in play) rests.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"
#include "game/puzzle/grid_level_controller.h"
#include "game/scene/models/ship_meshes.h"

namespace zorvik {

class ShipPreparer : public Component {
public:
    Ref<GridLevelController> levels;

protected:
    void LateUpdate() override;

private:
    struct Key {
        ShipStyle style = ShipStyle::Big;
        Int3 size{-1, -1, -1};
        unsigned paintVersion = 0;
        bool operator==(const Key&) const = default;
    };

    Key _prepared;
    bool _sent = true;  // its meshes were handed to the renderer
};

}  // namespace zorvik
