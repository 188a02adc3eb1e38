// The UI's GL side on the offscreen driver: what reaches the GPU of a texture that changes.

#include <gtest/gtest.h>

#include "engine/render/canvas_renderer.h"
#include "tests/engine/render/gl_fixture.h"

namespace zorvik {
namespace {

constexpr int kSize = 64;

class CanvasRendererTest : public testing::GlTest {
protected:
    void SetUp() override {
        OpenContext(270, 480);
        if (!platform) return;
        std::string error;
        ASSERT_TRUE(canvas.Initialize(&error)) << error;
        texture.width = texture.height = kSize;
        texture.format = UiTexture::Format::R8;
        texture.pixels.assign(std::size_t(kSize) * kSize, 40);
    }

    // Draws the texture texel for pixel at the bottom left and reads back each texel's red.
    std::vector<std::uint8_t> Shown() { return Shown(texture); }
    std::vector<std::uint8_t> Shown(const UiTexture& drawn) {
        UiDrawList list;
        const Vec2 corners[4] = {{0, 0}, {kSize, 0}, {kSize, kSize}, {0, kSize}};
        // v runs down the rows: the top row of the texture at the top of the quad.
        const Vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        for (int i = 0; i < 4; ++i) {
            UiVertex v;
            v.position = corners[i];
            v.uv = uvs[i];
            v.mode = float(UiVertexMode::Sprite);
            list.vertices.push_back(v);
        }
        list.indices = {0, 1, 2, 0, 2, 3};
        list.commands.push_back({0, 6, {}, &drawn, nullptr});
        CanvasRenderer::Clear(Rgba::Black());
        canvas.Draw(list, Screen::Width(), Screen::Height());
        const std::vector<std::uint8_t> rgba = CanvasRenderer::ReadPixels(kSize, kSize);
        std::vector<std::uint8_t> red(std::size_t(kSize) * kSize);
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                red[std::size_t(kSize - 1 - y) * kSize + std::size_t(x)] =
                    rgba[(std::size_t(y) * kSize + std::size_t(x)) * 4];
        return red;
    }
    std::uint8_t& Texel(int x, int y) {
        return texture.pixels[std::size_t(y) * kSize + std::size_t(x)];
    }

    CanvasRenderer canvas;
    UiTexture texture;
};

TEST_F(CanvasRendererTest, AChangedRegionIsUploadedAloneAndAWholeChangeWhole) {
    if (!platform) return;
    std::vector<std::uint8_t> shown = Shown();
    EXPECT_EQ(shown[0], 40);
    // A new glyph in a rectangle; the pixels around it change too but are not marked, so the
    // GPU's copy keeps them as they were: proof that only the rectangle went up.
    for (int y = 10; y < 20; ++y)
        for (int x = 30; x < 45; ++x) Texel(x, y) = 200;
    Texel(5, 5) = 90;
    texture.MarkChanged(30, 10, 15, 10);
    shown = Shown();
    EXPECT_EQ(shown[std::size_t(10) * kSize + 30], 200);
    EXPECT_EQ(shown[std::size_t(19) * kSize + 44], 200);
    EXPECT_EQ(shown[std::size_t(9) * kSize + 30], 40) << "the row above the rectangle";
    EXPECT_EQ(shown[std::size_t(10) * kSize + 45], 40) << "the column after it";
    EXPECT_EQ(shown[std::size_t(5) * kSize + 5], 40) << "an unmarked change stays unsent";
    // Two more regions before the next draw both arrive.
    Texel(0, 63) = 120;
    texture.MarkChanged(0, 63, 1, 1);
    Texel(63, 0) = 130;
    texture.MarkChanged(63, 0, 1, 1);
    shown = Shown();
    EXPECT_EQ(shown[std::size_t(63) * kSize + 0], 120);
    EXPECT_EQ(shown[63], 130);
    texture.MarkAllChanged();
    shown = Shown();
    EXPECT_EQ(shown[std::size_t(5) * kSize + 5], 90) << "a whole change sends everything";
}

TEST_F(CanvasRendererTest, ReadyMadeLevelsAreUploadedAndCounted) {
    if (!platform) return;
    std::vector<std::uint8_t> level0(std::size_t(kSize) * kSize, 77);
    std::vector<std::uint8_t> level1(std::size_t(kSize / 2) * (kSize / 2), 77);
    UiTexture made;
    made.width = made.height = kSize;
    made.format = UiTexture::Format::R8;
    made.mipmaps = true;
    int asked = 0;
    made.levels = [&] {
        ++asked;
        UiTexture::Levels levels;
        levels.levels = {{kSize, kSize, level0.data()}, {kSize / 2, kSize / 2, level1.data()}};
        return levels;
    };
    std::swap(texture, made);
    EXPECT_EQ(Shown()[0], 77);
    EXPECT_EQ(Shown()[0], 77);
    EXPECT_EQ(asked, 1) << "uploaded once, then left alone";
    EXPECT_EQ(canvas.TextureBytes(), level0.size() + level1.size());
}

// A big texture goes up a slice of rows per call ahead of its first draw; a draw that comes first
// sends the rest at once; either way every row arrives where it belongs, and a later whole change
// replaces it.
TEST_F(CanvasRendererTest, ATextureSentAheadArrivesInSlices) {
    if (!platform) return;
    std::vector<std::uint8_t> level0(std::size_t(kSize) * kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            level0[std::size_t(y) * kSize + std::size_t(x)] = std::uint8_t(y * 4);
    std::vector<std::uint8_t> level1(std::size_t(kSize / 2) * (kSize / 2), 77);
    int asked = 0;
    auto made = [&](UiTexture& into) {
        into.width = into.height = kSize;
        into.format = UiTexture::Format::R8;
        into.mipmaps = true;
        into.levels = [&] {
            ++asked;
            UiTexture::Levels levels;
            levels.levels = {{kSize, kSize, level0.data()}, {kSize / 2, kSize / 2, level1.data()}};
            return levels;
        };
    };
    auto expectRows = [&](const UiTexture& drawn, const char* what) {
        const std::vector<std::uint8_t> shown = Shown(drawn);
        for (int y : {0, 7, 8, 31, 63})
            EXPECT_NEAR(shown[std::size_t(y) * kSize + 5], y * 4, 1) << what << ", row " << y;
    };

    UiTexture ahead;
    made(ahead);
    const std::size_t slice = std::size_t(kSize) * 8;  // eight rows of the top level
    int calls = 1;
    while (!canvas.UploadAhead(ahead, slice) && calls < 100) ++calls;
    EXPECT_GT(calls, 1) << "not all at once";
    EXPECT_LE(std::size_t(calls), (level0.size() + level1.size()) / slice + 2);
    EXPECT_TRUE(canvas.UploadAhead(ahead, slice)) << "nothing left to send";
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(canvas.TextureBytes(), level0.size() + level1.size());
    expectRows(ahead, "sent ahead");
    EXPECT_EQ(asked, 1) << "drawn from what was sent";

    // Drawn after its first call (the storage, no rows yet): every row goes up for that draw.
    UiTexture early;
    made(early);
    EXPECT_FALSE(canvas.UploadAhead(early, slice));
    expectRows(early, "drawn early");
    EXPECT_EQ(asked, 2);

    // A whole change after it was sent ahead makes it anew.
    for (std::uint8_t& v : level0) v = std::uint8_t(255 - v);
    ahead.MarkAllChanged();
    const std::vector<std::uint8_t> shown = Shown(ahead);
    EXPECT_NEAR(shown[5], 255, 1);
    EXPECT_NEAR(shown[std::size_t(63) * kSize + 5], 255 - 63 * 4, 1);
}

// Sent ahead for a small screen, the levels finer than it needs stay out; the first draw that
// samples a finer one sends the texture again from there, before it draws.
TEST_F(CanvasRendererTest, FinerLevelsAreLeftOutUntilADrawReachesThem) {
    if (!platform) return;
    // Each level its own shade, so the one drawn shows which level was sampled.
    std::vector<std::uint8_t> level0(std::size_t(kSize) * kSize, 10);
    std::vector<std::uint8_t> level1(std::size_t(kSize / 2) * (kSize / 2), 100);
    std::vector<std::uint8_t> level2(std::size_t(kSize / 4) * (kSize / 4), 200);
    UiTexture made;
    made.width = made.height = kSize;
    made.format = UiTexture::Format::R8;
    made.mipmaps = true;
    made.levels = [&] {
        UiTexture::Levels levels;
        levels.levels = {{kSize, kSize, level0.data()},
                         {kSize / 2, kSize / 2, level1.data()},
                         {kSize / 4, kSize / 4, level2.data()}};
        return levels;
    };
    auto drawn = [&](float pixels) {
        UiDrawList list;
        const Vec2 corners[4] = {{0, 0}, {pixels, 0}, {pixels, pixels}, {0, pixels}};
        const Vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        for (int i = 0; i < 4; ++i) {
            UiVertex v;
            v.position = corners[i];
            v.uv = uvs[i];
            v.mode = float(UiVertexMode::Sprite);
            list.vertices.push_back(v);
        }
        list.indices = {0, 1, 2, 0, 2, 3};
        list.commands.push_back({0, 6, {}, &made, nullptr});
        CanvasRenderer::Clear(Rgba::Black());
        canvas.Draw(list, Screen::Width(), Screen::Height());
        return CanvasRenderer::ReadPixels(4, 4)[std::size_t(4 + 1) * 4];
    };
    while (!canvas.UploadAhead(made, 1 << 20, 1)) {
    }
    EXPECT_EQ(canvas.TextureBytes(), level1.size() + level2.size()) << "the full size left out";
    EXPECT_NEAR(drawn(kSize / 2), 100, 2) << "half size samples level 1";
    EXPECT_NEAR(drawn(kSize / 4), 200, 2);
    EXPECT_EQ(canvas.TextureBytes(), level1.size() + level2.size());
    EXPECT_NEAR(drawn(kSize), 10, 2) << "at full size level 0 is sent for that very draw";
    EXPECT_EQ(canvas.TextureBytes(), level0.size() + level1.size() + level2.size());
    EXPECT_NEAR(drawn(kSize / 2), 100, 2) << "and kept, with the rest, for what follows";
}

// The GPU keeps the list drawn last: a draw of the same version sends nothing, a newer version
// only the stretches recorded since the version drawn, a newer whole version (or version 0)
// everything. Changes left unrecorded show which of them reached the GPU.
TEST_F(CanvasRendererTest, ADrawSendsOnlyTheStretchesChangedSinceTheVersionItDrewLast) {
    if (!platform) return;
    auto setQuad = [](UiDrawList& list, int quad, float left, float right) {
        const Vec2 corners[4] = {{left, 0}, {right, 0}, {right, 8}, {left, 8}};
        for (int i = 0; i < 4; ++i) {
            UiVertex& v = list.vertices[std::size_t(quad * 4 + i)];
            v.position = corners[i];
            v.mode = float(UiVertexMode::Sprite);
        }
    };
    UiDrawList list;
    list.vertices.resize(8);
    list.indices = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
    list.commands.push_back({0, 12, {}, nullptr, nullptr});
    setQuad(list, 0, 0, 16);
    setQuad(list, 1, 32, 40);
    list.MarkAllChanged();
    auto lit = [&](int x) {
        CanvasRenderer::Clear(Rgba::Black());
        canvas.Draw(list, Screen::Width(), Screen::Height());
        return CanvasRenderer::ReadPixels(kSize, kSize)[(4 * kSize + std::size_t(x)) * 4] > 128;
    };
    EXPECT_TRUE(lit(8));
    EXPECT_FALSE(lit(20));

    setQuad(list, 0, 0, 24);  // not recorded
    EXPECT_FALSE(lit(20)) << "the same version: the vertices on the GPU are drawn";
    EXPECT_EQ(canvas.LastBytesSent(), 0u);

    ++list.version;
    setQuad(list, 1, 32, 56);
    list.MarkChanged(false, 4, 4);
    EXPECT_TRUE(lit(52)) << "the recorded stretch was sent";
    EXPECT_EQ(canvas.LastBytesSent(), 4 * sizeof(UiVertex)) << "and nothing else";
    EXPECT_FALSE(lit(20));

    ++list.version;
    list.indices.resize(6);  // the second quad goes; the first's indices stay as they were
    list.commands[0].indexCount = 6;
    EXPECT_FALSE(lit(52)) << "fewer indices drawn from the storage already there";
    EXPECT_EQ(canvas.LastBytesSent(), 0u);

    list.MarkAllChanged();
    EXPECT_TRUE(lit(20)) << "a whole version sends everything";
    setQuad(list, 0, 0, 8);
    list.version = 0;
    EXPECT_FALSE(lit(12)) << "version 0 is always sent";
}

}  // namespace
}  // namespace zorvik
