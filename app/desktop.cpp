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

int RunInteractive(const AppOptions& options, SdlPlatform& platform, Scene& scene, FrameLog& log) {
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
        loop.Wait();
    }
    return 0;
}

}  // namespace

int RunDesktop(const AppOptions& options, const std::function<void(Scene&)>& buildScene,
               const std::function<void(int status)>& sceneGone) {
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
        auto owned = std::make_unique<Renderer>();
        Renderer& renderer = *owned;
        if (!renderer.Initialize(&error)) {
            status = Fail("the renderer cannot run on this GL context: " + error);
        } else {
            scene.AddSystem(std::move(owned));
            scene.System<InputSystem>();
            auto overlay = std::make_unique<DeveloperOverlay>(scene);
            scene.AddSystem(std::make_unique<ConsoleInputGate>(*overlay));
            scene.AddSystem(std::move(overlay));
            // Until the game's full scene is handed in, the puzzle plays on its own.
            if (buildScene) {
                buildScene(scene);
            } else {
                StagePreview::Build(scene);
            }
            scene.Start();
            status = options.screenshotPath.empty() ? RunInteractive(options, platform, scene, log)
                                                    : RunScreenshot(options, platform, scene);
        }
        // Closing the window keeps whatever the last frames stored.
        if (Store::IsOpen()) Store::CommitFrame();
    }
    if (sceneGone) sceneGone(status);
    HapticsService::SetBackend(nullptr);
    Platform::SetCurrent(nullptr);
    // Our objects are gone and the GL driver is still loaded: the moment to look for leaks.
    leak_check::RunNow();
    return status;
}

}  // namespace zorvik
