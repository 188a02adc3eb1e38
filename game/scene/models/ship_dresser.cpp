#include "game/scene/models/ship_dresser.h"

#include "game/scene/models/ship_fittings.h"

namespace zorvik {

void ShipDresser::Fit() {
    GridController* carried = grid.Get();
    if (!carried) return;
    Int3 size = carried->resolution;
    // Before a stage loads the grid is empty; dress the ship for a typical box meanwhile.
    if (size.x <= 0 || size.y <= 0 || size.z <= 0) size = {6, 2, 8};
    if (size == _fitted && _paintVersion == ShipMeshes::PaintVersion()) return;
    _fitted = size;
    _paintVersion = ShipMeshes::PaintVersion();
    carried->transform.SetLocalPosition(
        {-float(size.x) * 0.5f, ShipMeshes::kDeckHeight, -float(size.z) * 0.5f});
    const ShipFittings::Set fitted = ShipFittings::Take(style, size);
    if (hull) hull->mesh = fitted.hull;
    if (cabin) cabin->mesh = fitted.cabin;
    if (frame) frame->mesh = fitted.frame;
}

}  // namespace zorvik
