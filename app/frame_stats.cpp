/*
 * Keeps the latest frame times in a ring for the average and the worst, and separately gathers
 * what a scene's last frame cost.
 */
#include "app/frame_stats.h"

#include <algorithm>
#include <numeric>

#include "engine/audio/audio_clip.h"
#include "engine/core/scene.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas_render_system.h"

namespace zorvik {

void FrameStats::Record(float milliseconds) {
    _times[_next] = milliseconds;
    // Once full, the ring overwrites its oldest time: the 241st goes into slot 0 while _count
    // stays at 240.
    _next = (_next + 1) % kHistory;
    _count = std::min(_count + 1, kHistory);
}

float FrameStats::Average() const {
    if (_count == 0) return 0;
    // The order of the times does not matter here, so the first _count slots serve both before and
    // after the ring wraps.
    return std::accumulate(_times.begin(), _times.begin() + std::ptrdiff_t(_count), 0.0f) /
           float(_count);
}

float FrameStats::Worst() const {
    if (_count == 0) return 0;
    return *std::max_element(_times.begin(), _times.begin() + std::ptrdiff_t(_count));
}

FrameStats::Costs FrameStats::Measure(Scene& scene) {
    Costs costs;
    // A scene without this system leaves its figures at zero.
    if (const Renderer* renderer = scene.FindSystem<Renderer>()) {
        costs.drawCalls += renderer->LastFrame().drawCalls;
        costs.triangles += renderer->LastFrame().triangles;
        costs.textureBytes += renderer->TextureBytes();
        costs.meshBytes += renderer->MeshBytes();
    }
    if (const CanvasRenderSystem* ui = scene.FindSystem<CanvasRenderSystem>()) {
        costs.drawCalls += ui->LastDrawCalls();
        costs.textureBytes += ui->TextureBytes();
    }
    costs.audioBytes = AudioClip::ResidentGeneratedBytes();
    return costs;
}

}  // namespace zorvik
