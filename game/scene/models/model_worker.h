#pragma once
// The thread the models' meshes are made on ahead of their use (the next ship, the blocks' shared
// parts): a worker of their own, so that a long sound being made never holds them up. Without
// threads (the browser) nothing runs its jobs but PumpModelWorker, one job a call, once a frame.

#include "engine/audio/render_worker.h"

namespace zorvik {

RenderWorker& ModelWorker();
void PumpModelWorker();

}  // namespace zorvik
