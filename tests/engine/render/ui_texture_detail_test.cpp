// Which mip level of a UI texture a draw list reaches: what decides how much of the sprite atlas
// goes to the GPU.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/ui_texture_detail.h"

namespace zorvik {
namespace {

constexpr float kTexels = 256;  // the texture's width and height

// A quad whose texel square of `texels` is drawn on a screen rectangle of `pixels`, turned by
// `radians` about its corner.
void AddQuad(UiDrawList& list, const UiTexture* texture, Vec2 texels, Vec2 pixels,
             float radians = 0, UiVertexMode mode = UiVertexMode::Sprite, float nativeLevel = 0) {
    const std::uint32_t base = std::uint32_t(list.vertices.size());
    const Vec2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const float c = std::cos(radians), s = std::sin(radians);
    for (const Vec2& corner : corners) {
        UiVertex v;
        const Vec2 p = corner * pixels;
        v.position = Vec2{100, 100} + Vec2{p.x * c - p.y * s, p.x * s + p.y * c};
        v.uv = corner * texels / kTexels;
        v.mode = float(mode);
        v.nativeLevel = nativeLevel;
        list.vertices.push_back(v);
    }
    list.commands.push_back({std::uint32_t(list.indices.size()), 6, {}, texture, nullptr});
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) list.indices.push_back(base + i);
}

TEST(UiTextureDetailTest, TheLevelFollowsTheTexelsEachPixelCovers) {
    UiTexture atlas;
    atlas.width = atlas.height = int(kTexels);
    struct Case {
        const char* what;
        Vec2 texels, pixels;
        float radians;
        int level;
    } cases[] = {
        {"drawn at its size", {128, 128}, {128, 128}, 0, 0},
        {"magnified", {64, 64}, {200, 200}, 0, 0},
        {"exactly half", {128, 128}, {64, 64}, 0, 1},
        {"a little over half", {128, 128}, {66, 66}, 0, 0},
        {"a quarter", {128, 128}, {32, 32}, 0, 2},
        {"between a quarter and half", {128, 128}, {40, 40}, 0, 1},
        // Squeezed along one axis: the axis crossing more texels decides, as in GL.
        {"squeezed across, stretched up", {128, 128}, {32, 512}, 0, 2},
        {"turned 45 degrees at half", {128, 128}, {64, 64}, 0.785398f, 1},
    };
    for (const Case& c : cases) {
        UiDrawList list;
        AddQuad(list, &atlas, c.texels, c.pixels, c.radians);
        EXPECT_EQ(ui_texture_detail::FinestLevelSampled(list, atlas), c.level) << c.what;
    }
}

TEST(UiTextureDetailTest, OnlyThatTexturesSpritesCountAndArtBakedFinerStopsAtItsLevel) {
    UiTexture atlas, glyphs;
    atlas.width = atlas.height = glyphs.width = glyphs.height = int(kTexels);
    UiDrawList list;
    EXPECT_EQ(ui_texture_detail::FinestLevelSampled(list, atlas), ui_texture_detail::kUnused);
    AddQuad(list, &atlas, {128, 128}, {32, 32});                        // level 2
    AddQuad(list, &glyphs, {8, 8}, {300, 300});                         // another texture
    AddQuad(list, &atlas, {8, 8}, {300, 300}, 0, UiVertexMode::Solid);  // samples nothing
    AddQuad(list, &atlas, {16, 16}, {0, 0});                            // no area
    EXPECT_EQ(ui_texture_detail::FinestLevelSampled(list, atlas), 2);
    // Magnified, but baked at twice its size: its level 1 is all the detail its art has.
    AddQuad(list, &atlas, {128, 128}, {400, 400}, 0, UiVertexMode::Shine, 1);
    EXPECT_EQ(ui_texture_detail::FinestLevelSampled(list, atlas), 1);
    AddQuad(list, &atlas, {128, 128}, {100, 100});
    EXPECT_EQ(ui_texture_detail::FinestLevelSampled(list, atlas), 0);
}

TEST(UiTextureDetailTest, TheScaleGuessesTheLevelOfArtDrawnAtItsSize) {
    EXPECT_EQ(ui_texture_detail::LevelForScale(1.0f), 0);
    EXPECT_EQ(ui_texture_detail::LevelForScale(2.0f), 0);
    EXPECT_EQ(ui_texture_detail::LevelForScale(0.5f), 1) << "540 x 960 for a 1080 x 1920 layout";
    EXPECT_EQ(ui_texture_detail::LevelForScale(0.375f), 1) << "1280 x 720";
    EXPECT_EQ(ui_texture_detail::LevelForScale(0.6f), 0);
    EXPECT_EQ(ui_texture_detail::LevelForScale(0.25f), 2);
    EXPECT_EQ(ui_texture_detail::LevelForScale(0.0f), 0) << "no canvas yet";
}

}  // namespace
}  // namespace zorvik
