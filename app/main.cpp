// zorvik: the game.

#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "app/desktop.h"
#include "app/options.h"
#include "engine/core/core.h"
#include "engine/platform/platform.h"

namespace {

volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }

int Run(const zorvik::AppOptions& options) {
    using namespace zorvik;
    if (!options.headless) return RunDesktop(options, nullptr);
    HeadlessPlatform platform;
    Platform::SetCurrent(&platform);
    if (options.seed) Random::Seed(*options.seed);
    Time::SetTargetFrameRate(60);

    Scene scene;
    scene.Start();
    const float frame = 1.0f / 60.0f;
    while (!g_stop && !scene.IsQuitRequested() && platform.PumpEvents()) scene.Step(frame);
    Platform::SetCurrent(nullptr);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const zorvik::ParsedOptions parsed = zorvik::ParseOptions(arguments);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "zorvik: %s\n\n%s", parsed.error.c_str(), zorvik::Usage().c_str());
        return 2;
    }
    if (parsed.options.headless && !parsed.options.screenshotPath.empty()) {
        std::fprintf(stderr, "zorvik: --screenshot draws a frame, so it cannot run --headless\n");
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(zorvik::Usage().c_str(), stdout);
        return 0;
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    return Run(parsed.options);
}
