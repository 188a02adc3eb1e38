// A player's start draws its first frame before the game is built: the intro screen alone. That
// frame, and the game's own frames after it, must look as the game does at its start. The
// pictures are kept in the build tree (test-output/screenshots/e2e_launch_*.png).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "tests/e2e/png_probe.h"
#include "tests/e2e/run_zorvik.h"

namespace zorvik::e2e {
namespace {

std::string ShotPath(const std::string& name) {
    const std::filesystem::path dir =
        std::filesystem::path(std::getenv("ZORVIK_BUILD_DIR")) / "test-output" / "screenshots";
    std::filesystem::create_directories(dir);
    return (dir / ("e2e_launch_" + name + ".png")).string();
}

// The frame `when` picks (--at SECONDS or --frames N) on a fresh save.
PngProbe Shot(const std::string& name, const std::vector<std::string>& when,
              const std::map<std::string, std::string>& locale) {
    TempDir data;
    const std::string path = ShotPath(name);
    std::vector<std::string> line{"--screenshot", path, "--seed", "3", "--data-dir", data.Path()};
    line.insert(line.end(), when.begin(), when.end());
    std::map<std::string, std::string> environment = locale;
    environment["SDL_VIDEODRIVER"] = "offscreen";
    const RunResult run = RunZorvik(line, environment);
    EXPECT_EQ(run.exitCode, 0) << name << ": " << run.err;
    PngProbe probe(path);
    EXPECT_TRUE(probe.IsLoaded()) << path;
    return probe;
}

TEST(LaunchScreenTest, TheFirstFramesLookAsTheGameAtItsStartInThePlayersLanguage) {
    struct Row {
        const char* name;
        std::map<std::string, std::string> locale;
        int frames;  // the first frames compared with the game's frame at 0 s
    };
    const Row rows[] = {
        {"en", {{"LANGUAGE", "en"}, {"LANG", "en_US.UTF-8"}}, 2},
        {"de", {{"LANGUAGE", "de"}, {"LANG", "de_DE.UTF-8"}}, 1},
    };
    std::map<std::string, PngProbe> atStart;
    for (const Row& row : rows) {
        const PngProbe game = Shot(std::string(row.name) + "_at0", {"--at", "0"}, row.locale);
        for (int frame = 1; frame <= row.frames; ++frame) {
            const std::string name = std::string(row.name) + "_frame" + std::to_string(frame);
            const PngProbe drawn = Shot(name, {"--frames", std::to_string(frame)}, row.locale);
            // The logo breathes: by the second frame it may have grown by a fraction of a
            // pixel, which moves the colours along its edges a little and nothing else.
            EXPECT_LT(drawn.ShareDifferent(game, 0.25f), 0.002f) << name;
            EXPECT_LT(drawn.ShareDifferent(game, 0.03f), 0.02f) << name;
        }
        atStart.emplace(row.name, game);
    }
    // The tagline is in the player's language, in the first frame as in the game's.
    EXPECT_GT(atStart.at("de").ShareDifferent(atStart.at("en"), 0.25f), 0.001f);
}

}  // namespace
}  // namespace zorvik::e2e
