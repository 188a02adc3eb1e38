// Each screen of the real game drawn offscreen at a known time and checked for what a player
// would see there. The pictures are kept in the build tree (test-output/screenshots/e2e_*.png).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "tests/e2e/png_probe.h"
#include "tests/e2e/run_zorvik.h"

namespace zorvik::e2e {
namespace {

struct Shot {
    const char* name;
    const char* at;
    bool autoplay;
};

// The window a shot is taken in. The game is portrait: in a landscape window its screens keep
// their portrait layout in the centred column, so every check looks at that column.
struct Window {
    const char* name;
    int width, height;
};

std::string ShotPath(const std::string& name) {
    const std::filesystem::path dir =
        std::filesystem::path(std::getenv("ZORVIK_BUILD_DIR")) / "test-output" / "screenshots";
    std::filesystem::create_directories(dir);
    return (dir / ("e2e_" + name + ".png")).string();
}

// A shot as a player sees it: the whole window and its portrait column.
struct View {
    PngProbe window;
    PngProbe column;
    int columnLeft = 0;
};

// Renders one shot on a fresh save; skips the test when this machine can make no GL context.
View Take(const Shot& shot, const Window& window) {
    TempDir data;
    const std::string path = ShotPath(std::string(shot.name) + "_" + window.name);
    const std::string size = std::to_string(window.width) + "x" + std::to_string(window.height);
    std::vector<std::string> line{"--screenshot", path,        "--at",     shot.at, "--seed", "3",
                                  "--data-dir",   data.Path(), "--window", size};
    if (shot.autoplay) line.insert(line.end(), {"--autoplay", "1"});
    const RunResult run = RunZorvik(line, {{"SDL_VIDEODRIVER", "offscreen"}});
    if (run.exitCode == 1 && run.err.find("context") != std::string::npos) {
        ADD_FAILURE() << "no GL context: " << run.err;
    }
    EXPECT_EQ(run.exitCode, 0) << run.err;
    PngProbe probe(path);
    EXPECT_TRUE(probe.IsLoaded()) << path;
    EXPECT_EQ(probe.Width(), window.width);
    EXPECT_EQ(probe.Height(), window.height);
    EXPECT_GT(probe.DistinctColors(), 60) << shot.name << " looks blank";
    const int columnWidth = std::min(window.width, window.height * 1080 / 1920);
    const int left = (window.width - columnWidth) / 2;
    PngProbe column = probe.Strip(left, columnWidth);
    return View{std::move(probe), std::move(column), left};
}

class ScreensTest : public testing::TestWithParam<Window> {
protected:
    View Take(const Shot& shot) { return e2e::Take(shot, GetParam()); }
    bool IsLandscape() const { return GetParam().width > GetParam().height; }
};

bool Greenish(const Rgba& c) {
    return c.g > 0.6f && c.g > c.r + 0.2f && c.g > c.b + 0.2f;
}
bool Bluish(const Rgba& c) {
    return c.b > c.r + 0.2f;
}

TEST_P(ScreensTest, IntroShowsTheNameOnTheSkyGradient) {
    const View view = Take({"intro", "0.5", false});
    const PngProbe& shot = view.column;
    EXPECT_TRUE(Bluish(shot.Mean(0.1f, 0.0f, 0.9f, 0.05f)));
    const Rgba bottom = shot.Mean(0.1f, 0.95f, 0.9f, 1.0f);
    EXPECT_GT(bottom.r, bottom.g) << "the gradient turns violet toward the bottom";
    EXPECT_GT(shot.ShareNear(Rgba::White(), 0.06f), 0.01f) << "the white logo lettering";
}

TEST_P(ScreensTest, LoadingShowsTheFillingBarAndATip) {
    const View view = Take({"loading", "2.5", false});
    const PngProbe& shot = view.column;
    const Rgba filled = shot.Mean(0.2f, 0.65f, 0.3f, 0.67f);
    EXPECT_GT(filled.r, 0.8f);
    EXPECT_LT(filled.b, 0.4f) << "the filled part of the bar is yellow";
    const Rgba empty = shot.Mean(0.75f, 0.65f, 0.82f, 0.67f);
    EXPECT_GT(empty.b, empty.r) << "the rest of the bar is still empty";
    EXPECT_GT(shot.Mean(0.2f, 0.75f, 0.8f, 0.8f).r, 0.85f) << "the light tip card";
}

TEST_P(ScreensTest, MenuShowsThePlayButtonOverTheSea) {
    const View view = Take({"menu", "7", false});
    const PngProbe& shot = view.column;
    EXPECT_TRUE(Greenish(shot.Mean(0.28f, 0.76f, 0.33f, 0.8f))) << "the green play button";
    EXPECT_TRUE(Bluish(shot.Mean(0.4f, 0.83f, 0.6f, 0.86f))) << "the sea below it";
    const Rgba home = shot.Mean(0.48f, 0.947f, 0.52f, 0.955f);
    EXPECT_GT(home.r, 0.85f) << "the tab bar along the bottom, its home tab lit orange";
    EXPECT_LT(home.b, 0.5f);
    const Rgba bar = shot.Mean(0.02f, 0.985f, 0.2f, 1.0f);
    EXPECT_LT(bar.r + bar.g + bar.b, 1.2f) << "the bar's dark band";
    const Rgba coin = shot.Mean(0.06f, 0.04f, 0.1f, 0.06f);
    EXPECT_GT(coin.r, 0.8f) << "the gold coin of the currency bar";
    if (!IsLandscape()) return;
    // The sea fills the sides, and nothing of the play field shows there: the dock tray is pale
    // where the sea is deep blue.
    for (const PngProbe& side :
         {view.window.Strip(0, view.columnLeft),
          view.window.Strip(view.columnLeft + shot.Width(), view.columnLeft)}) {
        EXPECT_TRUE(Bluish(side.Mean(0, 0.3f, 1, 1))) << "sea at the sides";
        EXPECT_LT(side.ShareNear(Rgba{0.9f, 0.93f, 0.97f, 1}, 0.12f, 0, 0.3f, 1, 1), 0.002f)
            << "something pale (the dock tray) at the side of the menu";
    }
}

TEST_P(ScreensTest, GameplayShowsTheDockTrayAndTheFirstTutorialBubble) {
    const View view = Take({"gameplay", "5.9", true});
    const PngProbe& shot = view.column;
    // Most of the band is the pale tray; the coins of a reward may fly across it.
    EXPECT_GT(shot.ShareNear(Rgba{0.83f, 0.9f, 0.97f, 1}, 0.08f, 0.1f, 0.66f, 0.8f, 0.72f), 0.5f)
        << "the pale dock tray";
    const Rgba bubble = shot.Mean(0.2f, 0.17f, 0.8f, 0.2f);
    EXPECT_GT(bubble.r, 0.8f);
    EXPECT_GT(bubble.g, 0.8f) << "the light bubble of level 1's tap tutorial";
    EXPECT_TRUE(Bluish(shot.Mean(0.4f, 0.9f, 0.6f, 0.98f))) << "the sea";
    if (!IsLandscape()) return;
    EXPECT_TRUE(Bluish(view.window.Strip(0, view.columnLeft).Mean(0, 0, 1, 1)))
        << "sea at the left";
    EXPECT_TRUE(
        Bluish(view.window.Strip(view.columnLeft + shot.Width(), view.columnLeft).Mean(0, 0, 1, 1)))
        << "sea at the right";
}

TEST_P(ScreensTest, SuccessShowsTheRibbonAndTheMultiplier) {
    const View view = Take({"success", "10.5", true});
    const PngProbe& shot = view.column;
    const Rgba ribbon = shot.Mean(0.35f, 0.145f, 0.42f, 0.16f);
    EXPECT_GT(ribbon.r, 0.85f);
    EXPECT_GT(ribbon.r, ribbon.g + 0.25f) << "the red ribbon";
    EXPECT_TRUE(Greenish(shot.Mean(0.63f, 0.77f, 0.7f, 0.81f))) << "the green claim button";
}

INSTANTIATE_TEST_SUITE_P(Windows, ScreensTest,
                         testing::Values(Window{"portrait", 540, 960},
                                         Window{"landscape", 1280, 720}),
                         [](const testing::TestParamInfo<Window>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace zorvik::e2e
