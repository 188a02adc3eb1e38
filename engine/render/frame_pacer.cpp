/*
 * Counts still frames in a row, up to the settle limit, and turns that into the next frame's
 * length.
 */
#include "engine/render/frame_pacer.h"

#include <algorithm>

namespace zorvik {

double FramePacer::EndFrame(bool sceneChanged, bool hadInput, int targetFrameRate) {
    const bool moving = sceneChanged || hadInput || _marked;
    _marked = false;
    _stillFrames = moving ? 0 : std::min(_stillFrames + 1, kSettleFrames);
    const int rate = targetFrameRate > 0 ? targetFrameRate : 60;
    // Idle never speeds a slow target up: 60 becomes 1/30 s, but 20 stays 1/20 s.
    return 1.0 / double(IsIdle() ? std::min(rate, kIdleFrameRate) : rate);
}

}  // namespace zorvik
