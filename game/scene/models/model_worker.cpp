/*
 * Holds one shared worker, created on first use, and runs its queued jobs.
 */
#include "game/scene/models/model_worker.h"

namespace zorvik {

RenderWorker& ModelWorker() {
    static RenderWorker worker;
    return worker;
}

void PumpModelWorker() {
    ModelWorker().RunFor(std::chrono::microseconds(0));
}

}  // namespace zorvik
