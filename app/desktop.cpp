#include "app/desktop.h"

#include "app/console_input_gate.h"
#include "app/developer_overlay.h"
#include "app/frame_log.h"
#include "app/leak_check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/core/core.h"
#include "engine/core/redraw.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/platform/frame_loop.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "engine/render/frame_capture.h"
#include "engine/render/renderer.h"
#include "engine/services/haptics_service.h"
#include "engine/store/store.h"
#include "engine/ui/canvas_render_system.h"
#include "engine/ui/held_frame.h"
#include "game/scene/models/stage_preview.h"

namespace zorvik {

namespace {

int Fail(const std::string& reason) {
    std::fprintf(stderr, "zorvik: %s\n", reason.c_str());
    return 1;
}

// Steps the game in fixed sixtieths up to the asked-for game time and saves the last frame. Of the
// frames before it only every tenth is drawn: the others are stepped in full and held from the
// screen, as the frame loop's catch-up frames are. The picture depends on the game's state alone,
// and a software GL driver would spend nearly all of the run drawing frames nobody sees.
int RunScreenshot(const AppOptions& options, SdlPlatform& platform, Scene& scene) {
    constexpr long long kDrawEvery = 10;
    const float frame = 1.0f / 60.0f;
    const long long frames = std::max(1LL, std::llround(options.screenshotAt / double(frame)));
    for (long long i = 0; i < frames && !scene.IsQuitRequested(); ++i) {
        // Each drawn frame is shown as a player's would be: a window's surface takes a new size
        // (full screen, a resize) only when a frame is presented. The last one is read before that.
        if (i > 0 && Redraw::ThisFrame()) platform.Present();
        platform.PumpEvents();
        if (i + 1 < frames && (i + 1) % kDrawEvery != 0) Redraw::HoldNextFrame();
        scene.Step(frame);
    }
    DrawIfHeld(scene);  // the game quit on a held frame
    std::string error;
    if (!FrameCapture::SaveScreen(options.screenshotPath, &error)) return Fail(error);
    return 0;
}

// Saves the N-th frame a window draws (--screenshot FILE --frames N), read before it is shown.
class DrawnFrameCapture : public SceneSystem {
public:
    DrawnFrameCapture(std::string path, long long frame) : _path(std::move(path)), _frame(frame) {}

    void OnFramePhase(FramePhase phase) override {
        if (phase != FramePhase::FrameEnd || !Redraw::ThisFrame() || ++_drawn != _frame) return;
        _saved = FrameCapture::SaveScreen(_path, &_error);
    }
    // 0, or 1 with the reason on stderr when the frame was not saved.
    int Status() const {
        if (_saved) return 0;
        return Fail(_error.empty()
                        ? "the window closed before frame " + std::to_string(_frame) + " was drawn"
                        : _error);
    }

private:
    std::string _path;
    long long _frame;
    long long _drawn = 0;
    bool _saved = false;
    std::string _error;
};

// Whether the frame saved is chosen by game time (--screenshot --at): stepped, not played.
bool ShotByGameTime(const AppOptions& options) {
    return !options.screenshotPath.empty() && options.quitAfterFrames == 0;
}

// Runs the window's frames at their real pace. `afterFirstFrame` runs once the first frame is
// drawn; its non-zero status ends the run.
int RunInteractive(const AppOptions& options, SdlPlatform& platform, Scene& scene, FrameLog& log,
                   std::function<int()> afterFirstFrame) {
    FrameLoop loop(scene, platform);
    for (;;) {
        const long long drawn = loop.FramesDrawn();
        const double began = FrameLog::Now();
        if (!loop.Tick()) break;
        if (loop.FramesDrawn() > drawn) log.Add(began, FrameLog::Now());
        if (options.quitAfterFrames > 0 && loop.FramesDrawn() >= options.quitAfterFrames) {
            // Counted once it is drawn: a driver may still be drawing a frame it has presented.
            platform.WaitUntilDrawn();
            break;
        }
        if (afterFirstFrame && loop.FramesDrawn() > 0) {
            const std::function<int()> next = std::move(afterFirstFrame);
            afterFirstFrame = nullptr;
            if (const int status = next(); status != 0) return status;
        }
        loop.Wait();
    }
    return 0;
}

// The launch screen, alone in the scene and drawn by the UI alone, when this run shows one.
GameObject* BuildLaunch(Scene& scene, const AppOptions& options, const DesktopGame& game) {
    if (!game.launch || ShotByGameTime(options)) return nullptr;
    GameObject* root = game.launch(scene);
    if (root && !scene.System<CanvasRenderSystem>().EnableGpu()) {
        scene.DestroyImmediate(*root);
        return nullptr;
    }
    return root;
}

// The renderer, the desktop's systems and the game, in place of the launch screen if there was
// one: 0, or 1 with the reason on stderr when the renderer cannot run.
int BuildGame(Scene& scene, const DesktopGame& game, GameObject* launch) {
    if (launch) scene.DestroyImmediate(*launch);
    auto renderer = std::make_unique<Renderer>();
    std::string error;
    if (!renderer->Initialize(&error))
        return Fail("the renderer cannot run on this GL context: " + error);
    scene.AddSystem(std::move(renderer));
    scene.System<InputSystem>();
    auto overlay = std::make_unique<DeveloperOverlay>(scene);
    scene.AddSystem(std::make_unique<ConsoleInputGate>(*overlay));
    scene.AddSystem(std::move(overlay));
    // Woken together in execution order, as at a scene's start, whether or not it has started.
    const Scene::HookBatch batch(scene);
    // Until the game's full scene is handed in, the puzzle plays on its own.
    if (game.build) {
        game.build(scene);
    } else {
        StagePreview::Build(scene);
    }
    return 0;
}

int RunScene(const AppOptions& options, const DesktopGame& game, SdlPlatform& platform,
             Scene& scene, FrameLog& log) {
    DrawnFrameCapture* capture = nullptr;
    if (!options.screenshotPath.empty() && options.quitAfterFrames > 0) {
        auto owned =
            std::make_unique<DrawnFrameCapture>(options.screenshotPath, options.quitAfterFrames);
        capture = owned.get();
        scene.AddSystem(std::move(owned));
    }
    // A player's start shows the launch screen at once; the rest is built under it.
    if (GameObject* launch = BuildLaunch(scene, options, game)) {
        scene.Start();
        const int status = RunInteractive(options, platform, scene, log,
                                          [&] { return BuildGame(scene, game, launch); });
        return status != 0 || !capture ? status : capture->Status();
    }
    if (const int status = BuildGame(scene, game, nullptr); status != 0) return status;
    scene.Start();
    if (ShotByGameTime(options)) return RunScreenshot(options, platform, scene);
    const int status = RunInteractive(options, platform, scene, log, {});
    return status != 0 || !capture ? status : capture->Status();
}

}  // namespace

int RunDesktop(const AppOptions& options, const DesktopGame& game) {
    std::string error;
    FrameLog log;
    if (!log.Open(options.frameLogPath, &error)) return Fail(error);
    SdlPlatform platform;
    SdlPlatform::Options window;
    window.width = options.windowWidth;
    window.height = options.windowHeight;
    window.fullscreen = options.fullscreen;
    if (!platform.Open(window, &error)) return Fail(error);
    Platform::SetCurrent(&platform);
    HapticsService::SetBackend([&platform](HapticType, const HapticsService::Pattern& pattern) {
        platform.Rumble(pattern.lowFrequency, pattern.highFrequency, pattern.milliseconds);
    });

    int status = 0;
    {
        Scene scene;
        status = RunScene(options, game, platform, scene, log);
        // Closing the window keeps whatever the last frames stored.
        if (Store::IsOpen()) Store::CommitFrame();
    }
    if (game.sceneGone) game.sceneGone(status);
    HapticsService::SetBackend(nullptr);
    Platform::SetCurrent(nullptr);
    // Our objects are gone and the GL driver is still loaded: the moment to look for leaks.
    leak_check::RunNow();
    return status;
}

}  // namespace zorvik
