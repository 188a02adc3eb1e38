// The shell's screens drawn for real on the offscreen driver: each is saved as a picture for
// people to look at, and checked where it matters that the player sees something (the backdrop,
// the bar's fill, the start button, the veil, the cover).

#include <gtest/gtest.h>

#include "tests/engine/render/gl_fixture.h"
#include <stb_image_write.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/core/screen.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "engine/render/canvas_renderer.h"
#include "engine/store/store.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_render_system.h"
#include "engine/ui/sprite_atlas.h"
#include "engine/ui/ui_factory.h"
#include "game/core/game_manager.h"
#include "game/ui/ui_shell_builder.h"

namespace zorvik {
namespace {

// Draws the whole shell on the GPU, moves it to chosen moments and checks the colour of a few
// telling points in the pixels read back. SetUp needs a GLES3 context and skips the test without
// one; it then builds the shell over a plain sea-coloured canvas and starts the scene before
// drawing is switched on. Draw advances the scene and returns a Picture, which finds colours by
// canvas position and can save itself as a PNG. Colours are compared with tolerances, so small
// differences in rendering do not matter.
struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // rows from the bottom
    // A point given in reference canvas units (1080 x 1920, y up).
    Rgba At(float x, float y) const {
        // Clamped so that a point on the right or top edge gives the last pixel and not one past
        // it. In a 540 wide picture x = 540 gives column 270, and x = 1080 gives 539 instead of
        // 540.
        const int px = std::clamp(int(x * float(width) / 1080.0f), 0, width - 1);
        const int py = std::clamp(int(y * float(height) / 1920.0f), 0, height - 1);
        // Row 0 is the bottom one and y points up, so no flip is needed here.
        const std::uint8_t* p = &rgba[(std::size_t(py) * std::size_t(width) + std::size_t(px)) * 4];
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
    }
    // For points taken from WorldBounds, which are in screen pixels. They are turned into canvas
    // units so that At can do the clamping.
    Rgba AtPixel(const Vec2& screen) const {
        return At(screen.x * 1080.0f / float(width), screen.y * 1920.0f / float(height));
    }
    std::size_t Colours() const {
        std::set<unsigned> seen;
        // Looks at every seventh pixel and keeps the top four bits of each channel, so near shades
        // count as one: 200 and 207 both become 12. The result is a rough measure of variety, not
        // an exact count.
        for (std::size_t i = 0; i + 3 < rgba.size(); i += 4 * 7)
            seen.insert(unsigned(rgba[i] >> 4) << 8 | unsigned(rgba[i + 1] >> 4) << 4 |
                        unsigned(rgba[i + 2] >> 4));
        return seen.size();
    }
    void Keep(const std::string& name) const {
        // Without the variable the pictures go to the system's temporary directory.
        const char* build = std::getenv("ZORVIK_BUILD_DIR");
        const auto dir =
            std::filesystem::path(build ? build : std::filesystem::temp_directory_path().string()) /
            "test-output" / "screenshots";
        std::filesystem::create_directories(dir);
        // The rows are stored from the bottom and a PNG begins at the top. The flag is global in
        // stb, so it stays set for later writes in the process.
        stbi_flip_vertically_on_write(1);
        stbi_write_png((dir / (name + ".png")).string().c_str(), width, height, 4, rgba.data(),
                       width * 4);
    }
};

constexpr Rgba kSea = Rgba::Hex(0x2a7fb8);

// Straight-line distance in RGB, with alpha left out. It runs from 0 to about 1.73, the distance
// between black and white.
float Distance(const Rgba& a, const Rgba& b) {
    return glm::length(Vec3{a.r - b.r, a.g - b.g, a.b - b.b});
}

class ShellLookTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        window = zorvik::testing::SharedPlatform(&error);
        if (!window) GTEST_SKIP() << "no GLES3 context can be made here: " << error;
        // Half the reference size each way, so one pixel covers two canvas units.
        window->SetWindowSize(540, 960);
        Screen::SetSafeArea({0, 0, float(Screen::Width()), float(Screen::Height())});
        ASSERT_TRUE(SpriteAtlas::Default().IsLoaded()) << "the build makes the atlas";
        Store::OpenInMemory();
        ContentErrors errors;
        content = *UiShellContent::LoadDefault(errors);
        manager = &scene.CreateGameObject("GameManager").AddComponent<GameManager>();
        manager->fadeTransitionList = content.fade.transitions;
        // Where the game shows the level behind the menu, a plain sea colour here.
        Canvas& world = ui::CreateCanvas(scene, "WorldStandIn", -10);
        // The order of -10 puts this canvas behind the shell's, so the sea shows wherever the
        // shell draws nothing.
        ui::CreatePanel(world.transform, "Sea").gameObject.AddComponent<Image>().color = kSea;
        Canvas& canvas = ui::CreateCanvas(scene);
        shell.emplace(BuildUIShell(scene, canvas, content));
        scene.Start();
        ASSERT_TRUE(scene.System<CanvasRenderSystem>().EnableGpu(&error)) << error;
    }
    void TearDown() override {
        Store::Close();
        // Later tests of the binary expect the default portrait screen.
        Screen::Set(1080, 1920);
        Screen::SetSafeArea({0, 0, 1080, 1920});
    }

    Picture Draw(float seconds = 0.05f) {
        scene.Advance(seconds);
        // Read before Present, because the contents of the back buffer are no longer defined once
        // it has been swapped.
        Picture picture{Screen::Width(), Screen::Height(),
                        CanvasRenderer::ReadPixels(Screen::Width(), Screen::Height())};
        window->Present();
        return picture;
    }

    SdlPlatform* window = nullptr;
    UiShellContent content;
    Scene scene;
    GameManager* manager = nullptr;
    // Optional because it can only be built in SetUp, once the scene, the canvas and the content
    // exist.
    std::optional<UiShell> shell;
};

TEST_F(ShellLookTest, StartUpScreensShowTheGradientLogoAndBar) {
    const Picture intro = Draw(0.5f);
    intro.Keep("shell_intro");
    EXPECT_GT(intro.Colours(), 30u);
    // Two points near the left edge, 40 units from the top and from the bottom, where the gradient
    // should be close to its end colours.
    EXPECT_LT(Distance(intro.At(60, 1880), content.look.backgroundTop), 0.1f);
    EXPECT_LT(Distance(intro.At(60, 40), content.look.backgroundBottom), 0.1f);

    // Half way: the fill has passed the middle of the bar, the far end is still the track.
    const Picture loading = Draw(0.6f + content.loading.startWaitTime * 1.2f);
    loading.Keep("shell_loading");
    ASSERT_EQ(manager->CurrentGameState(), GameState::Loading);
    // The bar lies 330 units below the middle of the canvas, at y = 630. The points below are at x
    // = 240, which the fill has passed, and x = 890, which it has not reached.
    const float barY = 960 - 330;
    EXPECT_LT(Distance(loading.At(540 - 300, barY), Rgba::Hex(0xffd23f)), 0.15f);
    EXPECT_GT(Distance(loading.At(540 + 350, barY), Rgba::Hex(0xffd23f)), 0.3f);
}

TEST_F(ShellLookTest, MenuSettingsNoConnectionAndTheCover) {
    Draw();  // the first frame brings the intro up
    // Ends the intro's own tweens, so they do not run on while the test sets the states by hand.
    tween::Kill(shell->introPanel);
    manager->ChangeCurrentGameState(GameState::Menu, nullptr);
    const Picture menu = Draw(4.5f);
    menu.Keep("shell_menu");
    const Vec2 start =
        RectTransform::Ensure(shell->menu.startButton.gameObject).WorldBounds().Center();
    // The offset is in pixels: 180 canvas units to the left and 40 down from the button's centre
    // at this window size.
    const Rgba button = menu.AtPixel(start - Vec2(90, 20));
    EXPECT_GT(button.g, button.r + 0.15f) << "the start button is green";

    shell->settingsPanel.ShowPanel();
    const Picture settings = Draw();
    settings.Keep("shell_settings");
    // The veil darkens the corner; the card is light.
    EXPECT_LT(settings.At(30, 30).r + settings.At(30, 30).g,
              menu.At(30, 30).r + menu.At(30, 30).g + 0.01f);
    const Rgba card = settings.At(540, 960 - 470);
    // The sum can be at most 3, so above 2 the card is light whatever its exact tint.
    EXPECT_GT(card.r + card.g + card.b, 2.0f);
    // Sound off: the switch turns grey.
    const Vec2 sound =
        RectTransform::Ensure(shell->settingsPanel.audioButton->gameObject).WorldBounds().Center();
    // Taken from the picture with the sound still on; the same point is read again after the
    // click, so only the switch's own change counts.
    const Rgba on = settings.AtPixel(sound - Vec2(45, 0));
    shell->settingsPanel.OnClickedSoundButton();
    const Picture off = Draw();
    off.Keep("shell_settings_sound_off");
    const Rgba grey = off.AtPixel(sound - Vec2(45, 0));
    EXPECT_GT(on.g, on.r + 0.2f);
    // In a grey the channels are nearly equal, whereas green led red by more than 0.2 before.
    EXPECT_LT(std::abs(grey.g - grey.r), 0.12f);
    shell->settingsPanel.HidePanel(true);

    manager->ChangeCurrentGameState(GameState::NoConnection, nullptr);
    const Picture noConnection = Draw(0.3f);
    noConnection.Keep("shell_no_connection");

    shell->fadePanel.PlayFadeAnimation(nullptr, nullptr);
    const Picture covered = Draw(0.3f);
    covered.Keep("shell_fade_covered");
    // Points in the left and right halves near the top, so a cover that closed on one side only
    // would fail.
    EXPECT_LT(Distance(covered.At(270, 1800), content.fade.color), 0.15f);
    EXPECT_LT(Distance(covered.At(810, 1800), content.fade.color), 0.15f);
    const Picture uncovered = Draw(0.6f);
    // With the fade over, the point must look as it did before the cover came, so no trace of the
    // fade colour may remain.
    EXPECT_LT(Distance(uncovered.At(270, 1800), noConnection.At(270, 1800)), 0.02f);
}

}  // namespace
}  // namespace zorvik
