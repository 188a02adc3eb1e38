/*
 * Checks how window and touch positions become drawable pixels, how fingers are numbered, and what
 * the SDL platform reports under the offscreen driver. The mapper tests need no window: they give
 * sizes and finger ids straight to a PointerMapper. The platform test has to open its GL context
 * first, since the screen size it reads comes from there.
 */
#include <gtest/gtest.h>

#include "engine/core/screen.h"
#include "engine/platform/pointer_mapper.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "tests/engine/render/gl_fixture.h"

namespace zorvik {
namespace {

TEST(PointerMapperTest, WindowPointsBecomeDrawablePixelsFromTheBottomLeft) {
    struct Case {
        int window[2], pixels[2];
        int x, y;
        Vec2 expected;
    };
    // A window point stands for the middle of its unit. At double density x 270 gives (270 + 0.5)
    // * 2 = 541, and y 480 gives 1920 - 961 = 959.
    const Case cases[] = {
        {{540, 960}, {540, 960}, 0, 0, {0.5f, 959.5f}},           // top-left pixel
        {{540, 960}, {540, 960}, 539, 959, {539.5f, 0.5f}},       // bottom-right pixel
        {{540, 960}, {1080, 1920}, 270, 480, {541, 1919 - 960}},  // a high-density display
    };
    for (const Case& c : cases) {
        PointerMapper mapper;
        mapper.SetSizes(c.window[0], c.window[1], c.pixels[0], c.pixels[1]);
        const Vec2 at = mapper.FromWindow(c.x, c.y);
        EXPECT_NEAR(at.x, c.expected.x, 1e-3f) << c.x << "," << c.y;
        EXPECT_NEAR(at.y, c.expected.y, 1e-3f) << c.x << "," << c.y;
    }
    PointerMapper touch;
    touch.SetSizes(540, 960, 1080, 1920);
    EXPECT_EQ(touch.FromNormalized(0.25f, 0.25f), Vec2(270, 1440));
}

TEST(PointerMapperTest, FingersTakeTheLowestFreeNumberAndKeepIt) {
    PointerMapper mapper;
    EXPECT_EQ(mapper.Finger(9001), 1);
    EXPECT_EQ(mapper.Finger(42), 2);
    EXPECT_EQ(mapper.Finger(9001), 1) << "the same finger keeps its number";
    mapper.Lift(9001);
    EXPECT_EQ(mapper.Finger(7), 1) << "a lifted finger's number is free again";
    // Finger 7 took over 1 and finger 42 still holds 2, so 3 is the lowest left.
    EXPECT_EQ(mapper.Finger(8), 3);
    EXPECT_EQ(mapper.FingersDown(), 3);
}

class SdlPlatformTest : public testing::GlTest {};

TEST_F(SdlPlatformTest, OffscreenWindowReportsItsDrawableSizeAndIsNotInteractive) {
    OpenContext(300, 500);
    EXPECT_EQ(Screen::Width(), 300);
    EXPECT_EQ(Screen::Height(), 500);
    EXPECT_GT(Screen::Dpi(), 0);
    EXPECT_FALSE(platform->IsInteractive()) << "no person sees the offscreen driver";
    EXPECT_TRUE(platform->PumpEvents());
    EXPECT_FALSE(platform->OpenUrl("file:///etc/passwd")) << "only web pages open";
    EXPECT_FALSE(platform->OpenUrl("https://example.org/privacy"))
        << "nothing opens without a display";
    // Refused addresses are listed too, whatever the reason.
    EXPECT_EQ(platform->OpenedUrls().size(), 2u);
    EXPECT_FALSE(platform->Rumble(0.5f, 0.5f, 30)) << "no game controller attached";
}

}  // namespace
}  // namespace zorvik
