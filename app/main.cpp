// zorvik: the game.

#include <csignal>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/desktop.h"
#include "app/game_build.h"
#include "app/options.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/core.h"
#include "engine/platform/paths.h"
#include "engine/platform/platform.h"
#include "engine/platform/sdl/audio_device.h"
#include "engine/services/analytics.h"
#include "engine/services/localization.h"
#include "engine/store/store.h"
#include "engine/ui/gallery.h"

#if defined(__SANITIZE_ADDRESS__) && __has_include(<sanitizer/lsan_interface.h>)
#include <sanitizer/lsan_interface.h>
#define ZORVIK_LEAK_CHECKS 1
#endif

namespace {

using namespace zorvik;

volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) {
    g_stop = 1;
}

// Quits the scene when SIGINT or SIGTERM arrives, so that the exit path commits saved state.
class SignalWatch : public SceneSystem {
public:
    void OnFramePhase(FramePhase phase) override {
        if (phase == FramePhase::FrameEnd && g_stop) Scene::Current()->RequestQuit();
    }
};

// Opens what lives outside the scene: the store, analytics and the phrase tables.
void OpenServices(const AppOptions& options, const Platform& platform) {
    const std::string dataDir =
        options.dataDir.empty() ? platform.DefaultDataDir() : options.dataDir;
    Store::Open(dataDir);
    Analytics::SetDirectory(dataDir);
    for (const std::string& problem : Localization::LoadDirectory(Paths::Content("text")))
        Log::Warning(problem);
}

// Builds the main scene; false (with the reasons on stderr) when content it needs is broken.
bool Build(Scene& scene, const AppOptions& options, bool withSound) {
    scene.System<SignalWatch>();
    return BuildGame(scene, options, withSound);
}

int RunHeadless(const AppOptions& options) {
    HeadlessPlatform platform;
    Platform::SetCurrent(&platform);
    AudioMixer::Current().SetSilent(true);
    OpenServices(options, platform);
    int status = 0;
    {
        Scene scene;
        if (!Build(scene, options, false)) {
            status = 2;
        } else {
            scene.Start();
            const float frame = 1.0f / 60.0f;
            while (!scene.IsQuitRequested() && platform.PumpEvents()) scene.Step(frame);
        }
    }
    Store::Close();
    Platform::SetCurrent(nullptr);
    return status;
}

// The GL driver keeps what it allocates until the process ends and is unloaded before the leak
// check runs, so its blocks cannot even be named; windowed runs leave them out of the check.
// Headless runs, and every test of our own code, keep it.
struct DriverAllocationsIgnored {
#ifdef ZORVIK_LEAK_CHECKS
    DriverAllocationsIgnored() {
        __lsan_disable();
    }
    ~DriverAllocationsIgnored() {
        __lsan_enable();
    }
#endif
};

int RunWindowed(const AppOptions& options) {
    const DriverAllocationsIgnored ignored;
    OpenServices(options, Platform::Current());
    // Screenshots are silent; a device that cannot open leaves the game silent too.
    std::unique_ptr<AudioDevice> device;
    if (options.screenshotPath.empty()) {
        device = AudioDevice::Open(AudioMixer::Current());
    } else {
        AudioMixer::Current().SetSilent(true);
    }
    if (options.uiGallery) {
        const int status = RunDesktop(options, [](Scene& scene) { ui::BuildGallery(scene); });
        device.reset();
        Store::Close();
        return status;
    }
    bool contentBroken = false;
    const int status = RunDesktop(options, [&](Scene& scene) {
        if (!Build(scene, options, true)) {
            contentBroken = true;
            scene.RequestQuit();
        }
    });
    device.reset();
    Store::Close();
    return contentBroken ? 2 : status;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const ParsedOptions parsed = ParseOptions(arguments);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "zorvik: %s\n\n%s", parsed.error.c_str(), Usage().c_str());
        return 2;
    }
    if (parsed.options.headless && !parsed.options.screenshotPath.empty()) {
        std::fprintf(stderr,
                     "zorvik: --screenshot draws a frame, so it cannot run --headless\n\n%s",
                     Usage().c_str());
        return 2;
    }
    if (parsed.options.headless && parsed.options.uiGallery) {
        std::fprintf(stderr,
                     "zorvik: --ui-gallery shows a screen, so it cannot run --headless\n\n%s",
                     Usage().c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(Usage().c_str(), stdout);
        return 0;
    }
    if (parsed.options.seed) Random::Seed(*parsed.options.seed);
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    return parsed.options.headless ? RunHeadless(parsed.options) : RunWindowed(parsed.options);
}
