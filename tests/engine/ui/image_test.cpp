/*
 * Checks the meshes that images build, without drawing them. The fixture loads a small atlas from
 * memory, and each test sets an image's properties, has it fill a mesh and measures the vertices
 * or counts the indices. Positions are in the image's local units with y pointing up. The last
 * tests look at the atlas loader itself: baked scale, and index files it must refuse.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/ui/sprite_atlas.h"
#include "ui_fixture.h"

namespace zorvik::testing {
namespace {

// A 64 x 32 atlas holding a 32 x 32 "tile" with an 8-pixel border and a 32 x 16 "bar".
class ImageTest : public UiTest {
protected:
    ImageTest() {
        std::vector<unsigned char> pixels(64 * 32 * 4, 255);
        std::string error;
        const bool loaded = atlas.LoadFromMemory(
            64, 32, pixels.data(),
            R"({"sprites": {"tile": {"x": 0, "y": 0, "w": 32, "h": 32, "border": [8, 8, 8, 8]},
                            "bar": {"x": 32, "y": 0, "w": 32, "h": 16}}})",
            &error);
        // EXPECT because ASSERT cannot be used in a constructor; a failure here is reported and
        // the test still runs.
        EXPECT_TRUE(loaded) << error;
    }
    // The image's mesh in its local units.
    UiMesh Mesh(Image& image) {
        UiMesh mesh;
        image.PopulateMesh(mesh);
        return mesh;
    }
    // Starts from limits turned inside out, so the first vertex sets both corners. The mesh must
    // have vertices, or the result means nothing.
    static Rect Bounds(const UiMesh& mesh) {
        Vec2 min(1e9f), max(-1e9f);
        for (const UiMeshVertex& v : mesh.vertices) {
            min = glm::min(min, v.position);
            max = glm::max(max, v.position);
        }
        return Rect::MinMax(min, max);
    }
    SpriteAtlas atlas;
};

TEST_F(ImageTest, FillAmountCutsHorizontalVerticalAndRadialFills) {
    Image& image = Box("Bar", {0, 0, 200, 100});
    image.sprite = atlas.Find("bar");
    image.type = Image::Type::Filled;
    image.fillAmount = 0.25f;
    // A quarter of the 200 wide box is 50, at full height.
    ExpectNear(Bounds(Mesh(image)).Size(), {50, 100});
    image.fillOrigin = Image::FillOrigin::Right;
    // Filled from the right, the same 50 units now start at 200 - 50 = 150.
    EXPECT_NEAR(Bounds(Mesh(image)).x, 150, 1e-3f);
    image.fillMethod = Image::FillMethod::Vertical;
    image.fillOrigin = Image::FillOrigin::Bottom;
    ExpectNear(Bounds(Mesh(image)).Size(), {200, 25});

    // A quarter turn clockwise from the top covers the top right quarter exactly.
    image.fillMethod = Image::FillMethod::Radial360;
    image.fillOrigin = Image::FillOrigin::Top;
    // The centre is (100, 50), so the quarter spans 100 to 200 across and 50 to 100 up. Its
    // outline bends at the corner, which takes two triangles, or six indices, from the centre.
    const UiMesh quarter = Mesh(image);
    const Rect b = Bounds(quarter);
    EXPECT_NEAR(b.x, 100, 1e-3f);
    EXPECT_NEAR(b.y, 50, 1e-3f);
    ExpectNear(b.Size(), {100, 50});
    // Three triangles: centre to top middle, to the top right corner, to the right middle.
    EXPECT_EQ(quarter.indices.size(), 6u);
    image.fillAmount = 0;
    // An empty fill gives no geometry at all, not triangles of zero size.
    EXPECT_TRUE(Mesh(image).IsEmpty());
}

TEST_F(ImageTest, NineSliceKeepsTheBorderAndShrinksItWhenRoomIsShort) {
    Image& image = Box("Panel", {0, 0, 300, 100});
    image.sprite = atlas.Find("tile");
    image.type = Image::Type::Sliced;
    const UiMesh mesh = Mesh(image);
    EXPECT_EQ(mesh.indices.size(), 9u * 6u);
    std::vector<float> xs;
    for (const UiMeshVertex& v : mesh.vertices) xs.push_back(v.position.x);
    // Neighbouring slices share their x positions; sorting and removing repeats leaves just the
    // column edges.
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    // The borders keep their 8 units at both ends, and the middle takes all the stretch, from 8 to
    // 292.
    EXPECT_EQ(xs, (std::vector<float>{0, 8, 292, 300}));

    // The borders need 8 + 8 = 16 units and only 10 are there, so each shrinks to 8 * 10 / 16 = 5
    // and they meet at 5.
    image.rectTransform().SetSizeDelta({10, 100});  // narrower than the two borders
    std::vector<float> narrow;
    for (const UiMeshVertex& v : Mesh(image).vertices) narrow.push_back(v.position.x);
    EXPECT_NEAR(*std::max_element(narrow.begin(), narrow.end()), 10, 1e-4f);
    EXPECT_TRUE(std::find(narrow.begin(), narrow.end(), 5.0f) != narrow.end());

    image.fillCenter = false;
    // Only the centre quad is dropped. The middle column has no width at this size, yet its other
    // quads are still counted.
    EXPECT_EQ(Mesh(image).indices.size(), 8u * 6u);
}

TEST_F(ImageTest, PreserveAspectAndNativeSize) {
    Image& image = Box("Icon", {0, 0, 100, 100});
    image.sprite = atlas.Find("bar");  // 2:1
    image.preserveAspect = true;
    image.rectTransform().SetPivot({0.5f, 0.5f});
    // The 2:1 sprite fits a square of 100 by using the full width and half the height.
    ExpectNear(Bounds(Mesh(image)).Size(), {100, 50});
    // With the pivot in the middle, local y = 0 is the centre line, so a height of 50 starts at
    // -25.
    EXPECT_NEAR(Bounds(Mesh(image)).y, -25, 1e-4f) << "centred on the pivot's row";
    image.SetNativeSize();
    ExpectNear(image.rectTransform().Size(), {32, 16});
}

TEST_F(ImageTest, ShapesWithoutASpriteCarryTheirDistanceField) {
    Image& image = Box("Pill", {0, 0, 200, 60});
    image.shape = Image::Shape::Circle;
    const UiMesh mesh = Mesh(image);
    ASSERT_FALSE(mesh.vertices.empty());
    EXPECT_EQ(mesh.vertices[0].mode, UiVertexMode::Shape);
    // The short side is 60, hence 30; the shape's radius travels with the vertices.
    EXPECT_FLOAT_EQ(mesh.vertices[0].b.x, 30) << "a circle's radius is half its short side";
    image.shape = Image::Shape::Rectangle;
    EXPECT_EQ(Mesh(image).vertices[0].mode, UiVertexMode::Solid);
}

// Art baked at twice its size keeps its size and border in canvas units; its level 1 is native.
TEST_F(ImageTest, ASpriteBakedAtTwiceItsSizeKeepsItsUnits) {
    SpriteAtlas scaled;
    std::vector<unsigned char> pixels(64 * 64 * 4, 255);
    std::string error;
    ASSERT_TRUE(
        scaled.LoadFromMemory(64, 64, pixels.data(),
                              R"({"sprites": {"tile": {"x": 0, "y": 0, "w": 64, "h": 32, "scale": 2,
                                 "border": [8, 4, 8, 4]}}})",
                              &error))
        << error;
    const Sprite* tile = scaled.Find("tile");
    ASSERT_NE(tile, nullptr);
    // The 64 x 32 baked pixels divided by the scale of 2. The border is not divided, because the
    // index gives it in canvas units already.
    EXPECT_EQ(tile->size, Vec2(32, 16));
    EXPECT_EQ(tile->border, Vec4(8, 4, 8, 4));
    // 64 of 64 pixels across and 32 of 64 down, so the coordinates use the baked size and not the
    // sprite's size in units.
    EXPECT_EQ(tile->uvBottomRight, Vec2(1, 0.5f)) << "the texels are the baked rectangle's";
    EXPECT_EQ(tile->nativeLevel, 1);
    Image& image = Box("Tile", {0, 0, 32, 16});
    image.sprite = tile;
    EXPECT_EQ(Mesh(image).vertices[0].nativeLevel, 1);
    // The 48 x 48 rectangle fits the atlas and divides evenly by 3, so the scale is the only thing
    // left to refuse, and the error has to name that field.
    EXPECT_FALSE(scaled.LoadFromMemory(
        64, 64, pixels.data(),
        R"({"sprites": {"tile": {"x": 0, "y": 0, "w": 48, "h": 48, "scale": 3}}})", &error));
    EXPECT_NE(error.find("tile.scale"), std::string::npos) << error;
}

TEST_F(ImageTest, BrokenAtlasIndexIsRefusedWithTheFieldNamed) {
    SpriteAtlas broken;
    std::vector<unsigned char> pixels(16 * 16 * 4, 0);
    std::string error;
    // The sprite starts at 8 and is 16 wide, so it would end at 24 in an atlas 16 wide.
    EXPECT_FALSE(broken.LoadFromMemory(
        16, 16, pixels.data(), R"({"sprites": {"coin": {"x": 8, "y": 0, "w": 16, "h": 4}}})",
        &error));
    EXPECT_NE(error.find("coin"), std::string::npos);
    EXPECT_FALSE(broken.LoadFromMemory(16, 16, pixels.data(), "not json", &error));
    EXPECT_FALSE(broken.IsLoaded());
    EXPECT_EQ(broken.Find("coin"), nullptr);
}

}  // namespace
}  // namespace zorvik::testing
