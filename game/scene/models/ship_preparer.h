#pragma once
// Dresses the ship of the stage to come before it is called for: each frame it asks the level
// controller which stage the next load brings in, has that ship's meshes made ahead (see
// ShipFittings) and, once they are made, sent to the GPU over the frames that follow, while the
// screen on show (the level's end, the menu, the stage in play) rests. The meshes every block
// model shares are made and sent the same way once, before the first stage needs them, and a
// level past the list is made on the worker as soon as its number is known.

#include <atomic>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"
#include "engine/render/mesh.h"
#include "game/puzzle/grid_level_controller.h"
#include "game/scene/models/ship_meshes.h"

namespace zorvik {

class Renderer;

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

    void PrepareBlockModels();
    void PrepareUpcomingShip();
    void SendAhead(std::initializer_list<MeshPtr> meshes);

    // How many of the block models' meshes the worker has made; null before they were asked for.
    std::shared_ptr<std::atomic<int>> _blockMeshesMade;
    bool _blockMeshesSent = false;
    Key _prepared;
    bool _sent = true;  // the upcoming ship's meshes were handed to the renderer
};

}  // namespace zorvik
