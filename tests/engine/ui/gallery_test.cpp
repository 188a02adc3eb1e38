/*
 * Renders the UI gallery with real GL calls, reads the pixels back and checks colours at known
 * places. The window is shared, so SetUp gives it a fixed size for each test, and the tests are
 * skipped where no context can be made. Each test builds its own scene, starts it and enables the
 * GPU before drawing. Pictures are also saved as PNG files for people to look at; nothing compares
 * them with stored images.
 */
#include <gtest/gtest.h>

#include "tests/engine/render/gl_fixture.h"
#include <stb_image_write.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/core/screen.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "engine/render/canvas_renderer.h"
#include "engine/ui/canvas_render_system.h"
#include "engine/ui/canvas_update_system.h"
#include "engine/ui/gallery.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/sprite_atlas.h"
#include "engine/ui/text.h"

namespace zorvik::testing {
namespace {

struct Frame {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // rows from the bottom
    Rgba At(int x, int y) const {
        // Four bytes per pixel, row after row from the bottom: in a 540 wide frame, pixel (2, 1)
        // starts at byte (540 + 2) * 4 = 2168. Both x and y must lie inside the frame.
        const std::uint8_t* p = &rgba[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4];
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
    }
    // Written into the build tree's test output for people to look at.
    void Keep(const std::string& name) const {
        const char* build = std::getenv("ZORVIK_BUILD_DIR");
        const auto dir = std::filesystem::path(build ? build : ".") / "test-output" / "screenshots";
        std::filesystem::create_directories(dir);
        // PNG files start with the top row while these rows start with the bottom one, so they are
        // flipped while writing.
        stbi_flip_vertically_on_write(1);
        stbi_write_png((dir / (name + ".png")).string().c_str(), width, height, 4, rgba.data(),
                       width * 4);
    }
};

// Compares red, green and blue only, leaving alpha out. The limit of 0.08 used below is about 20
// steps of 255 in a single channel.
float Distance(const Rgba& a, const Rgba& b) {
    return glm::length(Vec3{a.r - b.r, a.g - b.g, a.b - b.b});
}

class GalleryTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        window = zorvik::testing::SharedPlatform(&error);
        if (!window) GTEST_SKIP() << "no GLES3 context can be made here: " << error;
        window->SetWindowSize(540, 960);
        Screen::SetSafeArea({0, 0, float(Screen::Width()), float(Screen::Height())});
        ASSERT_TRUE(SpriteAtlas::Default().IsLoaded()) << "the build makes the atlas";
    }
    // Steps the scene a few times and returns the picture of the last step.
    Frame Draw(Scene& scene, int frames = 3) {
        for (int i = 0; i < frames; ++i) scene.Step(1.0f / 60.0f);
        Frame frame{Screen::Width(), Screen::Height(),
                    CanvasRenderer::ReadPixels(Screen::Width(), Screen::Height())};
        // Presented only after the pixels are read, since the back buffer's content is not
        // guaranteed after a swap.
        window->Present();
        return frame;
    }
    SdlPlatform* window = nullptr;
};

TEST_F(GalleryTest, ScreenshotIsDrawnWithTheExpectedColoursInPlace) {
    Scene scene;
    Canvas& canvas = ui::BuildGallery(scene);
    scene.Start();
    std::string error;
    ASSERT_TRUE(scene.System<CanvasRenderSystem>().EnableGpu(&error)) << error;
    const Frame frame = Draw(scene);
    frame.Keep("ui_gallery");

    // Not blank: many colours, and the sky at the bottom edge.
    std::set<unsigned> colours;
    // Looks at every seventh pixel in both directions, which is enough to tell a drawn picture
    // from a blank one.
    for (int y = 0; y < frame.height; y += 7)
        for (int x = 0; x < frame.width; x += 7) {
            const Rgba c = frame.At(x, y);
            // Cuts each channel to 16 levels and packs them into 12 bits, so nearly equal shades
            // count once: (1, 0.5, 0) becomes 15, 7, 0.
            colours.insert(unsigned(c.r * 15) << 8 | unsigned(c.g * 15) << 4 | unsigned(c.b * 15));
        }
    EXPECT_GT(colours.size(), 60u);
    // The swatches of the title bar, where the canvas puts them.
    const float scale = canvas.ScaleFactor();
    for (const ui::GallerySwatch& swatch : ui::kGallerySwatches) {
        const int x = int(swatch.fromTopLeft.x * scale);
        // Swatches are placed in canvas units down from the top, pixels count up from the bottom.
        // At a scale of 0.5 and a height of 960, 100 units down is row 910.
        const int y = int(float(frame.height) - swatch.fromTopLeft.y * scale);
        EXPECT_LT(Distance(frame.At(x, y), swatch.color), 0.08f) << "swatch at " << x << ", " << y;
    }
    // The title bar's ink between the swatches and the title text.
    EXPECT_LT(
        Distance(frame.At(int(700 * scale), frame.height - int(20 * scale)), Rgba::Hex(0x3a3552)),
        0.08f);
}

TEST_F(GalleryTest, ScrolledToTheIconsAndBack) {
    Scene scene;
    ui::BuildGallery(scene);
    scene.Start();
    ASSERT_TRUE(scene.System<CanvasRenderSystem>().EnableGpu());
    Draw(scene);
    ScrollRect* scroll = scene.FindObjectOfType<ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_GT(scroll->content->Height(), 4000) << "every sprite has a cell";
    // Zero is the bottom end of the scroll range, where the icons are.
    scroll->SetVerticalNormalizedPosition(0);
    const Frame bottom = Draw(scene);
    bottom.Keep("ui_gallery_icons");
    scroll->SetVerticalNormalizedPosition(0.55f);
    Draw(scene).Keep("ui_gallery_middle");
    EXPECT_GT(scene.System<CanvasRenderSystem>().LastDrawCalls(), 0);
}

}  // namespace
}  // namespace zorvik::testing
