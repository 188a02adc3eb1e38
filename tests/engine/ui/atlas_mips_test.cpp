// The atlas's ready-made mip levels: made by averaging, written and mapped back whole, refused
// when broken, and preferred by the sprite atlas over decoding its picture.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/ui/atlas_mips.h"
#include "engine/ui/sprite_atlas.h"

namespace zorvik {
namespace {

namespace fs = std::filesystem;

class AtlasMipsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("zorvik-mips-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::create_directories(dir);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path dir;
};

TEST_F(AtlasMipsTest, LevelsAverageTwoByTwoDownToOnePixel) {
    // 4 x 2: two columns of red, two of blue, half transparent at the right.
    atlas_mips::Pixels picture;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) {
            const bool left = x < 2;
            picture.insert(picture.end(),
                           {std::uint8_t(left ? 200 : 0), 0, std::uint8_t(left ? 0 : 100),
                            std::uint8_t(left ? 255 : 127)});
        }
    const std::vector<atlas_mips::Pixels> chain = atlas_mips::Chain(4, 2, picture);
    ASSERT_EQ(chain.size(), 2u) << "2 x 1, then 1 x 1";
    EXPECT_EQ(chain[0], (atlas_mips::Pixels{200, 0, 0, 255, 0, 0, 100, 127}));
    EXPECT_EQ(chain[1], (atlas_mips::Pixels{100, 0, 50, 191}));
    // An odd size repeats its last row or column.
    const std::vector<atlas_mips::Pixels> odd =
        atlas_mips::Chain(3, 1, {10, 10, 10, 10, 20, 20, 20, 20, 90, 90, 90, 90});
    ASSERT_EQ(odd.size(), 1u);
    EXPECT_EQ(odd[0], (atlas_mips::Pixels{15, 15, 15, 15}));

    atlas_mips::Pixels straight = {255, 128, 0, 128};
    atlas_mips::Premultiply(straight);
    EXPECT_EQ(straight, (atlas_mips::Pixels{128, 64, 0, 128}));
}

TEST_F(AtlasMipsTest, PagesLetGoOnceSentReadBackTheSameFromTheFile) {
    // Several pages of pixels, so that whole pages inside the stretch are really let go.
    const int width = 256, height = 64;
    atlas_mips::Pixels top(std::size_t(width) * height * 4);
    for (std::size_t i = 0; i < top.size(); ++i) top[i] = std::uint8_t(i * 7 + i / 4096);
    const auto below = atlas_mips::Chain(width, height, top);
    const std::string path = (dir / "sent.mips").string();
    std::string error;
    ASSERT_TRUE(atlas_mips::Write(path, width, height, top, below, &error)) << error;
    const UiTexture::Levels mapped = atlas_mips::Map(path, width, height, &error);
    ASSERT_FALSE(mapped.levels.empty()) << error;
    ASSERT_TRUE(mapped.sent);
    const UiTexture::Level& first = mapped.levels[0];
    // Sent in uneven stretches, as rows go to the GPU a few at a time.
    for (std::size_t at = 0; at < top.size(); at += 10000)
        mapped.sent(first.pixels + at, std::min<std::size_t>(10000, top.size() - at));
    EXPECT_EQ(std::vector<std::uint8_t>(first.pixels, first.pixels + top.size()), top);
    EXPECT_EQ(std::vector<std::uint8_t>(mapped.levels[1].pixels,
                                        mapped.levels[1].pixels + below[0].size()),
              below[0]);
}

TEST_F(AtlasMipsTest, WrittenLevelsMapBackAndBrokenFilesAreRefused) {
    atlas_mips::Pixels top(8 * 4 * 4);
    for (std::size_t i = 0; i < top.size(); ++i) top[i] = std::uint8_t(i);
    const auto below = atlas_mips::Chain(8, 4, top);
    const std::string path = (dir / "a.mips").string();
    std::string error;
    ASSERT_TRUE(atlas_mips::Write(path, 8, 4, top, below, &error)) << error;
    {
        const UiTexture::Levels mapped = atlas_mips::Map(path, 8, 4, &error);
        ASSERT_EQ(mapped.levels.size(), 4u) << error;  // 8x4, 4x2, 2x1, 1x1
        EXPECT_EQ(mapped.levels[3].width, 1);
        EXPECT_EQ(std::vector<std::uint8_t>(mapped.levels[0].pixels,
                                            mapped.levels[0].pixels + top.size()),
                  top);
        EXPECT_EQ(std::vector<std::uint8_t>(mapped.levels[1].pixels,
                                            mapped.levels[1].pixels + below[0].size()),
                  below[0]);
    }
    std::string bytes;
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    struct Case {
        const char* what;
        std::string content;
        int width, height;
    };
    const Case cases[] = {
        {"made for another size", bytes, 16, 4},
        {"cut short", bytes.substr(0, bytes.size() - 1), 8, 4},
        {"not a mip file", "PNG and more bytes of it", 8, 4},
        {"empty", "", 8, 4},
    };
    for (const Case& c : cases) {
        const std::string file = (dir / "b.mips").string();
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.content;
        error.clear();
        EXPECT_TRUE(atlas_mips::Map(file, c.width, c.height, &error).levels.empty()) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
    EXPECT_TRUE(atlas_mips::Map((dir / "none.mips").string(), 8, 4, &error).levels.empty());
}

TEST_F(AtlasMipsTest, TheAtlasLoadsItsReadyMadeLevelsAndKeepsNoPixels) {
    const std::string index =
        R"({"width": 8, "height": 4, "sprites": {"dot": {"x": 0, "y": 0, "w": 2, "h": 2}}})";
    std::ofstream(dir / "ui_atlas.json") << index;
    atlas_mips::Pixels top(8 * 4 * 4, 255);
    ASSERT_TRUE(atlas_mips::Write((dir / "ui_atlas.mips").string(), 8, 4, top,
                                  atlas_mips::Chain(8, 4, top), nullptr));
    // No picture beside it: nothing is decoded.
    SpriteAtlas atlas;
    std::string error;
    ASSERT_TRUE(
        atlas.Load((dir / "ui_atlas.png").string(), (dir / "ui_atlas.json").string(), &error))
        << error;
    EXPECT_TRUE(atlas.IsLoaded());
    ASSERT_NE(atlas.Find("dot"), nullptr);
    EXPECT_TRUE(atlas.Texture().pixels.empty()) << "nothing of it stays in memory";
    ASSERT_TRUE(atlas.Texture().levels);
    EXPECT_EQ(atlas.Texture().levels().levels.size(), 4u);
    // A broken mip file falls back to the picture, which is missing too: the atlas says so.
    std::ofstream(dir / "ui_atlas.mips", std::ios::trunc) << "broken";
    SpriteAtlas fallback;
    EXPECT_FALSE(
        fallback.Load((dir / "ui_atlas.png").string(), (dir / "ui_atlas.json").string(), &error));
    EXPECT_FALSE(fallback.IsLoaded());
}

// The shipped atlas is packed tight: every row is uploaded and held in memory, so the texture ends
// within a 64-row step of its lowest picture, and every picture lies inside it.
TEST(ShippedAtlasTest, EndsAtItsLowestPicture) {
    const SpriteAtlas& atlas = SpriteAtlas::Default();
    ASSERT_TRUE(atlas.IsLoaded());
    const UiTexture& texture = atlas.Texture();
    float lowest = 0;
    for (const std::string& name : atlas.Names()) {
        const Sprite& sprite = *atlas.Find(name);
        EXPECT_GE(sprite.uvTopLeft.y, 0.0f) << name;
        EXPECT_LE(sprite.uvBottomRight.y, 1.0f) << name;
        EXPECT_LE(sprite.uvBottomRight.x, 1.0f) << name;
        lowest = std::max(lowest, sprite.uvBottomRight.y * float(texture.height));
    }
    EXPECT_LT(float(texture.height) - lowest, 64.0f + 8.0f) << "rows below the art";
    EXPECT_EQ(texture.height % 64, 0) << "mip levels halve exactly";
}

}  // namespace
}  // namespace zorvik
