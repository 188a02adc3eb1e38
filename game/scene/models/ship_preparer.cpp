#include "game/scene/models/ship_preparer.h"

#include "engine/core/scene.h"
#include "engine/render/renderer.h"
#include "game/puzzle/grid_level_data.h"
#include "game/scene/models/ship_fittings.h"

namespace zorvik {

void ShipPreparer::LateUpdate() {
    ShipFittings::Pump();
    const GridLevelController* controller = levels.Get();
    const GridLevelDataPtr stage = controller ? controller->UpcomingStage() : nullptr;
    if (!stage) return;
    const Key next{
        stage->shipType == GridLevelData::ShipType::Small ? ShipStyle::Small : ShipStyle::Big,
        stage->resolution, ShipMeshes::PaintVersion()};
    if (!(next == _prepared)) {
        _prepared = next;
        _sent = false;
        ShipFittings::Prepare(next.style, next.size);
    }
    if (_sent || !ShipFittings::IsReady(next.style, next.size)) return;
    _sent = true;
    Renderer* renderer = gameObject.scene.FindSystem<Renderer>();
    if (!renderer) return;
    const ShipFittings::Set set = ShipFittings::Take(next.style, next.size);
    for (const MeshPtr& mesh : {set.hull, set.cabin, set.frame}) renderer->UploadAhead(mesh);
}

}  // namespace zorvik
