#pragma once
// Fits a ship to the stage it carries: when its grid takes a new size, the hull, cabin and grid
// frame are rebuilt around it and the grid is moved so that the box stands in the middle of the
// deck.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/mesh_renderer.h"
#include "game/puzzle/grid_controller.h"
#include "game/scene/models/ship_meshes.h"

namespace zorvik {

class ShipDresser : public Component {
public:
    ShipStyle style = ShipStyle::Big;
    Ref<GridController> grid;
    MeshRenderer* hull = nullptr;
    MeshRenderer* cabin = nullptr;
    MeshRenderer* frame = nullptr;  // a child of the grid, in grid space

    // Rebuilds now if the grid's size or the ships' paint changed since the last fit.
    void Fit();
    Int3 FittedResolution() const { return _fitted; }

protected:
    void Awake() override { Fit(); }
    void LateUpdate() override { Fit(); }

private:
    Int3 _fitted{-1, -1, -1};
    unsigned _paintVersion = 0;
};

}  // namespace zorvik
