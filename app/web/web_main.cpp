// zorvik in the browser: the page (page.js) hands over the address's settings as arguments, then
// the game runs one frame per animation frame of the page.

#include <emscripten.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/game_build.h"
#include "app/options.h"
#include "app/web/web_page.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/render_worker.h"
#include "engine/core/core.h"
#include "engine/input/input_system.h"
#include "engine/platform/frame_loop.h"
#include "engine/platform/paths.h"
#include "engine/platform/web/web_audio_device.h"
#include "engine/platform/web/web_platform.h"
#include "engine/platform/web/web_storage.h"
#include "engine/render/renderer.h"
#include "engine/services/analytics.h"
#include "engine/services/localization.h"
#include "engine/store/store.h"

namespace {

using namespace zorvik;

// Sound made per animation frame: a share of the time since the last one (a millisecond or two
// at 60 Hz), so that the music keeps ahead of the speakers however slowly the frames come, and no
// frame gets much longer for it.
constexpr double kSoundShare = 0.12;
constexpr std::chrono::microseconds kSoundLeast{1000};
constexpr std::chrono::microseconds kSoundMost{20000};

// Everything that lives as long as the page: main() returns while the frames go on.
struct WebGame {
    WebPlatform platform;
    std::unique_ptr<WebAudioDevice> audio;
    std::unique_ptr<Scene> scene;
    std::unique_ptr<FrameLoop> loop;
    long long framesSeen = 0;
    std::chrono::steady_clock::time_point lastSound = std::chrono::steady_clock::now();
};

void MakeSound(WebGame& game) {
    const auto now = std::chrono::steady_clock::now();
    const auto since = std::chrono::duration_cast<std::chrono::microseconds>(now - game.lastSound);
    game.lastSound = now;
    const auto share = std::chrono::microseconds(std::llround(double(since.count()) * kSoundShare));
    RenderWorker::Shared().RunFor(std::clamp(share, kSoundLeast, kSoundMost));
}

void Finish(WebGame& game) {
    emscripten_cancel_main_loop();
    if (Store::IsOpen()) Store::CommitFrame();
    WebStorage::SaveIfChanged();
    game.audio.reset();
    web_page::Finished();
}

// Called on every animation frame of the page. The frame loop decides whether a frame is due
// (nothing moves and no timer is near: none is run and nothing is drawn, and the browser keeps
// showing the last picture).
void Frame(void* data) {
    WebGame& game = *static_cast<WebGame*>(data);
    // Browsers stop animation frames in a hidden tab; any that still come change nothing.
    if (game.platform.IsHidden()) return;
    const bool goOn = game.loop->Tick();
    // No thread to make sound on: the music's next stretch is made here, a little every frame
    // (also the frames the game itself skips), so that no frame waits for a whole track.
    MakeSound(game);
    if (game.loop->FramesRun() != game.framesSeen) {
        if (game.framesSeen == 0) web_page::FirstFrameDrawn();
        game.framesSeen = game.loop->FramesRun();
        Store::CommitFrame();
        WebStorage::SaveIfChanged();
    }
    if (!goOn) Finish(game);
}

// Opens the saves and the phrase tables. A folder the browser will not keep leaves the game
// playing from memory, and the player is told so.
void OpenServices() {
    Store::Open(WebStorage::kDataDir);
    Analytics::SetDirectory(WebStorage::kDataDir);
    for (const std::string& problem : Localization::LoadDirectory(Paths::Content("text")))
        Log::Warning(problem);
    const std::string problem = WebStorage::Problem();
    if (!problem.empty()) {
        Log::Warning("store: ", problem, "; this visit's progress is kept in memory only");
        web_page::StorageRefused(problem);
    }
}

int Fail(const std::string& reason) {
    std::fprintf(stderr, "zorvik: %s\n", reason.c_str());
    web_page::Failed(reason);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const ParsedOptions parsed = ParseOptions(arguments);
    if (!parsed.error.empty()) {
        web_page::Failed(parsed.error);
        std::fprintf(stderr, "zorvik: %s\n", parsed.error.c_str());
        return 2;
    }
    const AppOptions& options = parsed.options;
    if (options.seed) Random::Seed(*options.seed);
    Paths::SetContentDirectory(web_page::kContentDir);

    static WebGame* game = new WebGame();
    std::string error;
    if (!game->platform.Open(&error)) return Fail(error);
    Platform::SetCurrent(&game->platform);
    OpenServices();
    game->audio = WebAudioDevice::Open(AudioMixer::Current());

    game->scene = std::make_unique<Scene>();
    Scene& scene = *game->scene;
    auto renderer = std::make_unique<Renderer>();
    if (!renderer->Initialize(&error))
        return Fail("the renderer cannot run on this browser's WebGL 2: " + error);
    scene.AddSystem(std::move(renderer));
    scene.System<InputSystem>();
    if (!BuildGame(scene, options, true)) {
        web_page::Failed("the game's content is broken; the browser console says where");
        return 2;
    }
    scene.Start();
    game->loop = std::make_unique<FrameLoop>(scene, game->platform);
    // Paced by the browser's animation frames, which also stop while the tab is hidden.
    emscripten_set_main_loop_arg(Frame, game, 0, false);
    return 0;
}
