// zorvik: the game.

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/desktop.h"
#include "app/editor/editor_app.h"
#include "app/game_build.h"
#include "app/leak_check.h"
#include "app/options.h"
#include "app/quick_exit.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/core.h"
#include "engine/platform/frame_loop.h"
#include "engine/platform/paths.h"
#include "engine/platform/platform.h"
#include "engine/platform/sdl/audio_device.h"
#include "engine/platform/sdl/message_box.h"
#include "engine/services/analytics.h"
#include "engine/services/localization.h"
#include "engine/store/data_dir_lock.h"
#include "engine/store/store.h"
#include "engine/ui/gallery.h"
#include "game/feedback/audio_library.h"
#include "game/scene/game_gallery.h"
#include "game/scene/launch_screen.h"

namespace {

using namespace zorvik;

volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) {
    g_stop = 1;
    FrameLoop::RequestStop();  // a waiting window wakes for it too
}

// Quits the scene when SIGINT or SIGTERM arrives, so that the exit path commits saved state.
class SignalWatch : public SceneSystem {
public:
    void OnFramePhase(FramePhase phase) override {
        if (phase == FramePhase::FrameEnd && g_stop) Scene::Current()->RequestQuit();
    }
};

bool IsFolder(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

// Settles the content folder before anything reads it; false (with the reason on stderr) when the
// folder named is not there, rather than quietly reading another one.
bool ChooseContentFolder(const AppOptions& options) {
    std::string problem;
    if (!options.contentDir.empty()) {
        if (IsFolder(options.contentDir))
            Paths::SetContentDirectory(options.contentDir);
        else
            problem = "--content-dir " + options.contentDir + " is not a folder";
    } else if (const char* env = std::getenv("ZORVIK_CONTENT_DIR"); env && *env) {
        if (!IsFolder(env))
            problem = std::string("ZORVIK_CONTENT_DIR names ") + env + ", which is not a folder";
    } else if (!IsFolder(Paths::ContentDirectory())) {
        problem = "no content folder found (looked for " + Paths::ContentDirectory() +
                  "); give one with --content-dir DIR";
    }
    if (problem.empty()) return true;
    std::fprintf(stderr, "zorvik: %s\n", problem.c_str());
    return false;
}

std::string DataDir(const AppOptions& options, const Platform& platform) {
    return options.dataDir.empty() ? platform.DefaultDataDir() : options.dataDir;
}

// One data folder has one running game. Null, after telling the player, when another copy has it.
std::unique_ptr<DataDirLock> LockDataDir(const std::string& dataDir, bool windowed) {
    std::unique_ptr<DataDirLock> lock = DataDirLock::Acquire(dataDir);
    switch (lock->GetState()) {
        case DataDirLock::State::Held:
            return lock;
        case DataDirLock::State::NotPossible:
            Log::Warning("the data folder cannot be locked (", lock->Detail(),
                         "); another copy of the game could use it at the same time");
            return lock;
        case DataDirLock::State::HeldElsewhere:
            break;
    }
    const std::string holder = lock->Detail().empty() ? "" : " (" + lock->Detail() + ")";
    const std::string message = "Zorvik is already running" + holder + " on the data folder " +
                                dataDir +
                                ". Two copies on one save would overwrite each other's progress: "
                                "close the other copy first, or give this one its own --data-dir.";
    std::fprintf(stderr, "zorvik: %s\n", message.c_str());
    if (windowed) ShowErrorDialog("Zorvik", message);
    return nullptr;
}

// Opens the saves: the store and the analytics reports.
void OpenSaves(const std::string& dataDir) {
    Store::Open(dataDir);
    Analytics::SetDirectory(dataDir);
}

void LoadPhrases() {
    for (const std::string& problem : Localization::LoadDirectory(Paths::Content("text")))
        Log::Error(problem, "; the table is skipped");
}

// Opens what lives outside the scene: the saves and the phrase tables.
void OpenServices(const std::string& dataDir) {
    OpenSaves(dataDir);
    LoadPhrases();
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
    const std::string dataDir = DataDir(options, platform);
    const std::unique_ptr<DataDirLock> lock = LockDataDir(dataDir, false);
    if (!lock) {
        Platform::SetCurrent(nullptr);
        return 2;
    }
    OpenServices(dataDir);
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

int RunWindowed(const AppOptions& options) {
    // The driver's allocations on this thread are not ours (see leak_check.h); headless runs,
    // and every test of our own code, check everything.
    const leak_check::IgnoreOnThisThread driverAllocations;
    const std::string dataDir = DataDir(options, Platform::Current());
    const std::unique_ptr<DataDirLock> lock = LockDataDir(dataDir, options.screenshotPath.empty());
    if (!lock) return 2;
    LoadPhrases();
    // What is synthesised once is kept: a second start plays it without synthesising again.
    AudioLibrary::UseCache(dataDir);
    // Screenshots are silent; a device that cannot open leaves the game silent too.
    std::unique_ptr<AudioDevice> device;
    if (options.screenshotPath.empty()) {
        device = AudioDevice::Open(AudioMixer::Current());
    } else {
        AudioMixer::Current().SetSilent(true);
    }
    if (options.uiGallery) {
        OpenSaves(dataDir);
        DesktopGame gallery;
        gallery.build = [](Scene& scene) { ui::BuildGallery(scene, AddGameGallery); };
        const int status = RunDesktop(options, gallery);
        device.reset();
        Store::Close();
        return status;
    }
    bool contentBroken = false;
    auto exitStatus = [&contentBroken](int ran) { return contentBroken ? 2 : ran; };
    DesktopGame game;
    game.launch = [](Scene& scene) { return BuildLaunchScreen(scene, Paths::ContentDirectory()); };
    game.build = [&](Scene& scene) {
        // Not before: the launch screen saves nothing, and a fresh store costs a start several
        // synced writes.
        OpenSaves(dataDir);
        if (!Build(scene, options, true)) {
            contentBroken = true;
            scene.RequestQuit();
        }
    };
    game.sceneGone = [&](int ran) {
        if (!quick_exit::IsOn()) return;
        // Saved and synced first; the window, the driver and the sound go with the process.
        Store::Close();
        quick_exit::Now(exitStatus(ran));
    };
    const int status = RunDesktop(options, game);
    device.reset();
    Store::Close();
    return exitStatus(status);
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
    if (!ChooseContentFolder(parsed.options)) return 2;
    if (parsed.options.seed) Random::Seed(*parsed.options.seed);
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    // The terminal it was started from closing ends it the same way, unless it was started
    // to outlive the terminal (nohup), which leaves the signal ignored.
    if (std::signal(SIGHUP, OnSignal) == SIG_IGN) std::signal(SIGHUP, SIG_IGN);
    // The level editor keeps no save of its own and never touches the player's.
    if (!parsed.options.editorFile.empty()) return RunEditor(parsed.options);
    return parsed.options.headless ? RunHeadless(parsed.options) : RunWindowed(parsed.options);
}
