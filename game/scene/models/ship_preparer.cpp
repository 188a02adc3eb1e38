/*
 * Moves mesh making off the moment a ship is needed, a small step each LateUpdate. After pumping
 * the worker it advances the shared block meshes, the level made ahead and the upcoming ship. The
 * block meshes are tracked by a counter that the worker's jobs raise, the ship by a key compared
 * with the last one prepared. Both end in SendAhead, which does nothing when the scene has no
 * renderer.
 */
#include "game/scene/models/ship_preparer.h"

#include <functional>

#include "engine/core/scene.h"
#include "engine/render/renderer.h"
#include "game/puzzle/grid_level_data.h"
#include "game/scene/models/block_meshes.h"
#include "game/scene/models/block_symbols.h"
#include "game/scene/models/model_worker.h"
#include "game/scene/models/ship_fittings.h"

namespace zorvik {

namespace {

// Each is made once, on first use, and shared by every block model.
const std::function<void()> kBlockMeshes[] = {
    [] { BlockMeshes::Domino(); },   [] { BlockMeshes::StaticBlock(); },
    [] { BlockMeshes::Spawner(); },  [] { BlockMeshes::Crate(); },
    [] { BlockMeshes::CrateLid(); }, [] { BlockMeshes::Link(); },
    [] { BlockSymbols::All(); },
};
// Six single meshes and the symbols, which count as one job: 7 in all.
constexpr int kBlockMeshJobs = int(std::size(kBlockMeshes));

// A level made on the device is made on the models' worker, a job a stage.
void PostToModelWorker(std::function<void()> job) {
    auto cancel = std::make_shared<std::atomic<bool>>(false);
    ModelWorker().Post({[job = std::move(job), cancel] {
                            if (!*cancel) job();
                        },
                        cancel});
}

}  // namespace

void ShipPreparer::LateUpdate() {
    PumpModelWorker();
    PrepareBlockModels();
    if (GridLevelController* controller = levels.Get()) {
        // Set only while empty, so a hook installed earlier is kept.
        if (!controller->postAhead) controller->postAhead = PostToModelWorker;
        controller->PrepareAhead();
    }
    PrepareUpcomingShip();
}

void ShipPreparer::SendAhead(std::initializer_list<MeshPtr> meshes) {
    Renderer* renderer = gameObject.scene.FindSystem<Renderer>();
    if (!renderer) return;
    for (const MeshPtr& mesh : meshes) renderer->UploadAhead(mesh);
}

// Needs at least two calls: the first posts the jobs and returns, and later ones wait for the full
// count before sending once.
void ShipPreparer::PrepareBlockModels() {
    if (_blockMeshesSent) return;
    if (!_blockMeshesMade) {
        _blockMeshesMade = std::make_shared<std::atomic<int>>(0);
        for (const std::function<void()>& make : kBlockMeshes)
            ModelWorker().Post({[make, made = _blockMeshesMade] {
                                    make();
                                    // Raised after make() returns, so a full count means every
                                    // mesh exists. The job shares ownership of the counter, which
                                    // therefore outlives the preparer if need be.
                                    ++*made;
                                },
                                std::make_shared<std::atomic<bool>>(false)});
        return;
    }
    if (*_blockMeshesMade < kBlockMeshJobs) return;
    _blockMeshesSent = true;
    SendAhead({BlockMeshes::Domino(), BlockMeshes::StaticBlock(), BlockMeshes::Spawner(),
               BlockMeshes::Crate(), BlockMeshes::CrateLid(), BlockMeshes::Link()});
    for (const MeshPtr& symbol : BlockSymbols::All()) SendAhead({symbol});
}

void ShipPreparer::PrepareUpcomingShip() {
    const GridLevelController* controller = levels.Get();
    const GridLevelDataPtr stage = controller ? controller->UpcomingStage() : nullptr;
    if (!stage) return;
    // The paint version is part of the key, so a repaint prepares the same ship again in its new
    // colours.
    const Key next{
        stage->shipType == GridLevelData::ShipType::Small ? ShipStyle::Small : ShipStyle::Big,
        stage->resolution, ShipMeshes::PaintVersion()};
    if (!(next == _prepared)) {
        _prepared = next;
        _sent = false;
        ShipFittings::Prepare(next.style, next.size);
    }
    // Polled each frame until the fittings are ready; _sent then keeps Take to one call per key.
    if (_sent || !ShipFittings::IsReady(next.style, next.size)) return;
    _sent = true;
    const ShipFittings::Set set = ShipFittings::Take(next.style, next.size);
    SendAhead({set.hull, set.cabin, set.frame});
}

}  // namespace zorvik
