// Hitches: the whole game drawn on the offscreen GL driver while the bot plays from the first
// start (intro, loading, menu, two levels with their end screens, the multiplier, flying coins,
// new labels and numbers, the first sound of every effect), each frame's time on the game's thread
// measured. No frame may take more than twice the median frame.
//
//     ./build/release/bin/hitch_bench
//
// Prints a table of the figures and their budgets; exits 1 when one is over, 2 when it cannot run.

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/common/report.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/core.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/platform/paths.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "engine/render/renderer.h"
#include "engine/store/store.h"
#include "game/core/game_manager.h"
#include "game/scene/autoplay_bot.h"
#include "game/scene/main_scene.h"

namespace zorvik::bench {
namespace {

double ThreadMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1e6;
}

struct Frame {
    double ms;
    GameState state;
    long long index;
};

int Main() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    SdlPlatform platform;
    SdlPlatform::Options window;
    std::string error;
    if (!platform.Open(window, &error)) {
        std::fprintf(stderr, "hitch_bench: no GLES3 context: %s\n", error.c_str());
        return 2;
    }
    Platform::SetCurrent(&platform);
    Store::OpenInMemory();
    std::vector<Frame> frames;
    {
        Scene scene;
        auto renderer = std::make_unique<Renderer>();
        if (!renderer->Initialize(&error)) {
            std::fprintf(stderr, "hitch_bench: %s\n", error.c_str());
            return 2;
        }
        scene.AddSystem(std::move(renderer));
        scene.System<InputSystem>();
        MainSceneOptions options;
        options.contentDir = Paths::ContentDirectory();
        options.autoplayLevels = 2;
        options.withSound = true;  // every effect's first play is part of the run
        const MainScene built = BuildMainScene(scene, options);
        if (!built.fatalErrors.empty() || !built.autoplay) {
            std::fputs("hitch_bench: the game's content is broken\n", stderr);
            return 2;
        }
        built.autoplay->onFinished = [](const AutoplayBot::Summary&) {};
        scene.Start();
        for (long long i = 0; i < 60 * 120 && !built.autoplay->IsDone(); ++i) {
            const double start = ThreadMs();
            platform.PumpEvents();
            scene.Step(1.0f / 60);
            // As the game's own loop does: the driver must not fall frames behind the game.
            platform.Present();
            frames.push_back({ThreadMs() - start, GameManager::Instance->CurrentGameState(), i});
        }
    }
    Store::Close();
    Platform::SetCurrent(nullptr);
    if (frames.size() < 120) {
        std::fputs("hitch_bench: the bot did not play\n", stderr);
        return 2;
    }
    std::vector<double> times;
    for (const Frame& f : frames) times.push_back(f.ms);
    std::vector<double> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    const double median = sorted[sorted.size() / 2];
    // The first frame builds what the game shows first; it is the start, not play.
    const auto worst = std::max_element(frames.begin() + 1, frames.end(),
                                        [](const Frame& a, const Frame& b) { return a.ms < b.ms; });
    Report report("hitch_bench", "the whole game on the offscreen GL driver, the bot playing");
    report.Add("worst frame of play over the median frame", worst->ms / median, 2.0, "x");
    report.Note("median " + FormatNumber(median) + " ms, 99th percentile " +
                FormatNumber(sorted[sorted.size() * 99 / 100]) + " ms, worst " +
                FormatNumber(worst->ms) + " ms (frame " + std::to_string(worst->index) +
                ", state " + std::to_string(int(worst->state)) + "), " +
                std::to_string(frames.size()) + " frames; the first frame " +
                FormatNumber(frames.front().ms) + " ms");
    // The frames over the budget, worst first: where to look.
    std::vector<Frame> over;
    for (auto f = frames.begin() + 1; f != frames.end(); ++f)
        if (f->ms > 2.0 * median) over.push_back(*f);
    std::sort(over.begin(), over.end(), [](const Frame& a, const Frame& b) { return a.ms > b.ms; });
    std::string list = std::to_string(over.size()) + " frames over twice the median";
    for (std::size_t i = 0; i < over.size() && i < 12; ++i)
        list += (i ? ", " : ": ") + FormatNumber(over[i].ms) + " ms (frame " +
                std::to_string(over[i].index) + ", state " + std::to_string(int(over[i].state)) +
                ")";
    report.Note(list);
    return report.Print();
}

}  // namespace
}  // namespace zorvik::bench

int main() {
    return zorvik::bench::Main();
}
