/*
 * Checks the list of vertices, indices and commands that the canvas render system builds from the
 * UI tree. The first tests set up a few boxes or a label, run a frame and read the list: drawing
 * order, group alpha, full-screen covers, pixel positions, mask clips and text colours. The later
 * ones keep a single list through a series of changes and compare it with one built from nothing,
 * then replay its recorded changes on an older copy. Versions tie the two together: a change
 * counts as new when its version is above that of the older copy.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_render_system.h"
#include "engine/ui/mask.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace zorvik::testing {
namespace {

class DrawListTest : public UiTest {
protected:
    // The reference is to the system's own list, which a later Build updates in place. Copy the
    // list, or the numbers needed from it, before building again to compare two states.
    const UiDrawList& Build() { return scene.System<CanvasRenderSystem>().BuildDrawList(); }
    // The colour of the first vertex of each quad, in drawing order.
    std::vector<Rgba> QuadColors() {
        const UiDrawList& list = Build();
        std::vector<Rgba> colors;
        // Each box is one quad of four vertices, so every fourth vertex starts a new one. The
        // result is only meaningful for lists made of quads.
        for (std::size_t i = 0; i < list.vertices.size(); i += 4)
            colors.push_back(UnpackUiColor(list.vertices[i].color));
        return colors;
    }
};

TEST_F(DrawListTest, GraphicsDrawInHierarchyOrderWithGroupAlphaApplied) {
    Image& back = Box("back", {0, 0, 100, 100});
    back.color = Rgba::Hex(0xff0000);
    Image& child = Box("child", {0, 0, 50, 50}, &back.rectTransform());
    child.color = Rgba::Hex(0x00ff00);
    Image& front = Box("front", {0, 0, 100, 100});
    front.color = Rgba::Hex(0x0000ff);
    Frame();
    EXPECT_EQ(QuadColors(),
              (std::vector<Rgba>{Rgba::Hex(0xff0000), Rgba::Hex(0x00ff00), Rgba::Hex(0x0000ff)}));

    // A half-transparent group over the back box and its child; the front box is not in it.
    back.gameObject.AddComponent<CanvasGroup>().alpha = 0.5f;
    // No Frame() runs between setting the alpha and this build, so the build itself has to pick up
    // the group's new alpha.
    const std::vector<Rgba> faded = QuadColors();
    EXPECT_NEAR(faded[0].a, 0.5f, 0.01f);
    EXPECT_NEAR(faded[1].a, 0.5f, 0.01f);
    EXPECT_NEAR(faded[2].a, 1.0f, 0.01f);

    // Hidden objects, disabled graphics and fully faded groups cost nothing.
    child.gameObject.SetActive(false);
    front.SetEnabled(false);
    // Only the back box is left: its child is inactive and the front box disabled.
    EXPECT_EQ(QuadColors().size(), 1u);
    // The group sits on the back box's own object, so its alpha fades that box as well as the
    // child, and nothing remains to draw.
    back.GetComponent<CanvasGroup>()->alpha = 0;
    EXPECT_TRUE(Build().IsEmpty());
}

// A cover is a quad that hides all drawn before it, so a wrong yes would make visible pictures
// vanish. The cases sit close to the limits: an alpha of 0.98 is already see-through, and a height
// of 1900 leaves 20 of the 1920 rows open.
TEST_F(DrawListTest, AnOpaquePictureOfTheWholeScreenHidesWhatCameBeforeIt) {
    const Rect screen{0, 0, 1080, 1920};
    struct Case {
        const char* name;
        Rect cover;
        float alpha;
        bool masked;
        bool covers;
    };
    const Case cases[] = {
        {"opaque, edge to edge", screen, 1, false, true},
        {"opaque, past the edges", {-50, -50, 1200, 2100}, 1, false, true},
        {"see-through", screen, 0.98f, false, false},
        {"a strip short of the top", {0, 0, 1080, 1900}, 1, false, false},
        {"inside a mask", screen, 1, true, false},
    };
    for (const Case& c : cases) {
        Image& under = Box("under", {100, 100, 200, 200});
        RectTransform* parent = nullptr;
        if (c.masked) {
            Image& frame = Box("frame", screen);
            // The mask is as large as the screen, so the cover is not cut at all; being under a
            // mask is enough to rule it out. The frame's own picture is hidden so that it cannot
            // count as a cover itself.
            frame.gameObject.AddComponent<Mask>().showMaskGraphic = false;
            parent = &frame.rectTransform();
        }
        Image& cover = Box("cover", c.cover, parent);
        cover.color = Rgba::Hex(0x336699).WithAlpha(c.alpha);
        Image& over = Box("over", {300, 300, 100, 100});
        Frame();
        const UiDrawList& list = Build();
        EXPECT_EQ(list.coverIndexCount > 0, c.covers) << c.name;
        EXPECT_EQ(scene.System<CanvasRenderSystem>().CoversScreen(), c.covers) << c.name;
        if (c.covers) {
            EXPECT_EQ(list.coverIndexCount, 6u) << c.name;
            // The picture under it is one quad with indices 0 to 5, so the cover's six start at 6.
            EXPECT_EQ(list.coverFirstIndex, 6u) << c.name << ": after the picture under it";
            EXPECT_EQ(UnpackUiColor(list.vertices[list.indices[list.coverFirstIndex]].color),
                      Rgba::Hex(0x336699))
                << c.name;
        }
        // All cases share one scene, so each removes its boxes, or they would shift the next
        // case's indices. Destroying the mask's frame takes the cover with it, as its child.
        scene.DestroyImmediate(under.gameObject);
        scene.DestroyImmediate(over.gameObject);
        scene.DestroyImmediate(parent ? parent->gameObject : cover.gameObject);
    }
}

TEST_F(DrawListTest, TheLastOfTwoCoversIsTheOneThatHidesTheRest) {
    Box("first cover", {0, 0, 1080, 1920});
    Box("between", {100, 100, 200, 200});
    Image& second = Box("second cover", {0, 0, 1080, 1920});
    second.color = Rgba::Hex(0x00ff00);
    Frame();
    const UiDrawList& list = Build();
    // Two quads of six indices come before the second cover, so it starts at 12; a 0 here would
    // mean the first cover had been kept.
    EXPECT_EQ(list.coverFirstIndex, 12u);
    EXPECT_EQ(UnpackUiColor(list.vertices[list.indices[list.coverFirstIndex]].color),
              Rgba::Hex(0x00ff00));
    // Once it goes, the first one hides what came before it again (nothing).
    second.gameObject.SetActive(false);
    EXPECT_EQ(Build().coverFirstIndex, 0u);
    // The start index of 0 says little by itself; the count of 6 shows that there is a cover and
    // that it is the first quad.
    EXPECT_EQ(Build().coverIndexCount, 6u);
}

TEST_F(DrawListTest, VerticesLandOnTheScreenInPixels) {
    // Half the 1080 x 1920 reference, so canvas units are halved: the corner at (100, 200) lands
    // on (50, 100), and the opposite one at (400, 600) on (200, 300).
    Screen::Set(540, 960);
    Frame();
    Box("box", {100, 200, 300, 400});
    const UiDrawList& list = Build();
    ASSERT_EQ(list.vertices.size(), 4u);
    ExpectNear(list.vertices[0].position, {50, 100});   // bottom left
    ExpectNear(list.vertices[2].position, {200, 300});  // top right
}

TEST_F(DrawListTest, MasksClipTheirChildrenWithAScissorRectangle) {
    Image& viewport = Box("viewport", {100, 100, 200, 200});
    viewport.gameObject.AddComponent<Mask>().showMaskGraphic = false;
    Box("inside", {0, 0, 50, 50}, &viewport.rectTransform());
    // At x = 5000 it lies far beyond the viewport's width of 200, so it is dropped from the list
    // altogether and not left for the scissor to cut.
    Box("far outside", {5000, 0, 50, 50}, &viewport.rectTransform());
    Box("after", {0, 0, 10, 10});
    Frame();
    const UiDrawList& list = Build();
    // The box inside and the one after need different clips, so they cannot share a command. The
    // six indices of the first command are the inside box alone.
    ASSERT_EQ(list.commands.size(), 2u) << "the culled child and the hidden mask draw nothing";
    EXPECT_TRUE(list.commands[0].clip.enabled);
    EXPECT_EQ(list.commands[0].clip, (UiClip{100, 100, 200, 200, true}));
    EXPECT_EQ(list.commands[0].indexCount, 6u);
    EXPECT_FALSE(list.commands[1].clip.enabled);
}

TEST_F(DrawListTest, TextOutlineAndShadowComeWithTheirColours) {
    RectTransform& rect = Element("label");
    rect.Place({0.5f, 0.5f}, {600, 100});
    Text& text = rect.gameObject.AddComponent<Text>();
    if (!text.ResolvedFont().IsLoaded()) GTEST_SKIP() << "no UI font on this machine";
    text.text = "Hi";
    text.color = Rgba::Hex(0xffd23f);
    text.outlineWidth = 4;
    text.outlineColor = Rgba::Hex(0x3a3552);
    text.shadowOffset = {0, -6};
    text.shadowColor = Rgba::Black().WithAlpha(0.5f);
    Frame();
    const UiDrawList& list = Build();
    // Each glyph and each shadow is a quad, and the shadows come first: vertices 0 to 7 are the
    // two shadows, and vertex 8 starts the first glyph. Drawn the other way round, a shadow could
    // darken the letter next to it.
    ASSERT_EQ(list.vertices.size(), 4u * 4u) << "two glyphs, each with a shadow";
    EXPECT_EQ(list.commands.size(), 1u);
    EXPECT_NE(list.commands[0].glyphTexture, nullptr);
    const UiVertex& shadow = list.vertices[0];
    const UiVertex& glyph = list.vertices[8];
    EXPECT_NEAR(UnpackUiColor(shadow.color).a, 0.5f, 0.01f);
    EXPECT_EQ(UnpackUiColor(glyph.color), Rgba::Hex(0xffd23f));
    EXPECT_EQ(UnpackUiColor(glyph.color2), Rgba::Hex(0x3a3552));
    EXPECT_GT(glyph.a.x, 0) << "outline width reaches the shader";
    // Both vertices are the same corner of the same letter, so they differ by just the shadow
    // offset of -6.
    EXPECT_NEAR(glyph.position.y - shadow.position.y, 6, 1e-3f);
}

// The list is kept between builds and brought up to date in place. Whatever changed, it must be
// the list a first build makes of the same screen, and its record of changed stretches must
// cover every vertex and index that differs from the list before.
class KeptDrawListTest : public DrawListTest {
protected:
    // GoogleTest runs this before SetUp, so it can use only what the base classes have ready once
    // constructed. The group's object has a picture of its own, which makes two pictures that fade
    // with it.
    KeptDrawListTest() {
        // Text first, pictures after it, one under a mask, one in a group: every kind of run.
        RectTransform& rect = Element("label");
        rect.Place({0.5f, 0.5f}, {600, 100}, {0, 300});
        label = &rect.gameObject.AddComponent<Text>();
        label->text = "Level 12";
        label->outlineWidth = 3;
        group = &Box("group", {100, 100, 400, 400}).gameObject.AddComponent<CanvasGroup>();
        inGroup = &Box("in group", {10, 10, 50, 50},
                       &group->gameObject.GetComponent<Image>()->rectTransform());
        Image& viewport = Box("viewport", {500, 100, 300, 300});
        viewport.gameObject.AddComponent<Mask>();
        masked = &Box("masked", {0, 0, 100, 100}, &viewport.rectTransform());
        masked->shape = Image::Shape::RoundedRectangle;
        masked->cornerRadius = 20;
        last = &Box("last", {0, 1500, 200, 200});
        Frame();
    }

    // A list built from nothing, by a system of its own, for the screen as it is now.
    UiDrawList Fresh() {
        CanvasRenderSystem fresh;
        // Shares the scene and its update system with the kept list's system, so both build from
        // the same layout and differ only in what they remember. The list is returned by value
        // because the system that owns it ends with this function.
        fresh.Attach(scene, scene.System<CanvasUpdateSystem>());
        return fresh.BuildDrawList();
    }

    Text* label = nullptr;
    CanvasGroup* group = nullptr;
    Image* inGroup = nullptr;
    Image* masked = nullptr;
    Image* last = nullptr;
};

// Stricter than comparing floats: 0.0 and -0.0 are equal as numbers but differ here.
bool SameBytes(const void* a, const void* b, std::size_t size) {
    return std::memcmp(a, b, size) == 0;
}

TEST_F(KeptDrawListTest, EveryChangeLeavesTheListAFirstBuildWouldMakeAndRecordsWhatDiffers) {
    const bool font = label->ResolvedFont().IsLoaded();
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    // The changes add up, each starting from the screen the last one left, so their order matters:
    // the label can only come back after its text is gone, and the +5000 move is undone by the
    // -5000 one.
    const Case cases[] = {
        {"nothing", [] {}},
        {"a picture moves",
         [&] {
             last->transform.Translate({30, -10, 0});
         }},
        {"a label scales",
         [&] {
             label->transform.SetLocalScale({1.2f, 1.2f, 1});
         }},
        {"a group fades", [&] { group->alpha = 0.4f; }},
        {"a picture changes colour", [&] { inGroup->color = Rgba::Hex(0x20c0ff); }},
        {"a label's text, same length", [&] { label->text = "Level 13"; }},
        {"a label's text, longer", [&] { label->text = "Level 100"; }},
        {"a label's text, gone", [&] { label->text = ""; }},
        {"the label back", [&] { label->text = "Gold 250"; }},
        {"a picture in the middle hides", [&] { inGroup->gameObject.SetActive(false); }},
        {"and shows again", [&] { inGroup->gameObject.SetActive(true); }},
        {"a masked picture's shape changes size",
         [&] {
             masked->rectTransform().SetSizeDelta({120, 90});
         }},
        {"a picture leaves the screen",
         [&] {
             last->transform.Translate({5000, 0, 0});
         }},
        {"and comes back",
         [&] {
             last->transform.Translate({-5000, 0, 0});
         }},
        {"the last picture goes", [&] { last->SetEnabled(false); }},
        {"a new picture comes",
         [&] {
             Box("new", {700, 1200, 80, 80});
         }},
        {"the screen changes size", [&] { Screen::Set(720, 1280); }},
    };
    // A copy, since the next Build changes the system's list in place and would change a reference
    // along with it.
    UiDrawList before = Build();
    for (const Case& c : cases) {
        c.change();
        Frame();
        const UiDrawList& kept = Build();
        const UiDrawList fresh = Fresh();
        // The sizes must match before the bytes are compared, as the comparison reads the kept
        // list's length from both.
        ASSERT_EQ(kept.vertices.size(), fresh.vertices.size()) << c.what;
        ASSERT_EQ(kept.indices.size(), fresh.indices.size()) << c.what;
        EXPECT_TRUE(SameBytes(kept.vertices.data(), fresh.vertices.data(),
                              kept.vertices.size() * sizeof(UiVertex)))
            << c.what;
        EXPECT_EQ(kept.indices, fresh.indices) << c.what;
        ASSERT_EQ(kept.commands.size(), fresh.commands.size()) << c.what;
        for (std::size_t i = 0; i < kept.commands.size(); ++i) {
            EXPECT_EQ(kept.commands[i].firstIndex, fresh.commands[i].firstIndex) << c.what;
            EXPECT_EQ(kept.commands[i].indexCount, fresh.commands[i].indexCount) << c.what;
            EXPECT_EQ(kept.commands[i].clip, fresh.commands[i].clip) << c.what;
        }
        // A renderer holding `before` that sends only the recorded stretches ends up with `kept`.
        if (kept.wholeVersion <= before.version) {
            UiDrawList gpu = before;
            // The buffers grow but never shrink, so a shorter list leaves old entries at the end,
            // and only the kept list's length is compared below. Entries added by growing are
            // blank until a stretch fills them, so a stretch missing from the record shows up as a
            // difference.
            gpu.vertices.resize(std::max(gpu.vertices.size(), kept.vertices.size()));
            gpu.indices.resize(std::max(gpu.indices.size(), kept.indices.size()));
            for (const UiDrawList::Stretch& stretch : kept.changes) {
                // The record can reach back over several builds; what is no newer than the old
                // copy is already in it.
                if (stretch.version <= before.version) continue;
                if (stretch.indices)
                    std::copy_n(kept.indices.begin() + stretch.first, stretch.count,
                                gpu.indices.begin() + stretch.first);
                else
                    std::copy_n(kept.vertices.begin() + stretch.first, stretch.count,
                                gpu.vertices.begin() + stretch.first);
            }
            EXPECT_TRUE(SameBytes(gpu.vertices.data(), kept.vertices.data(),
                                  kept.vertices.size() * sizeof(UiVertex)))
                << c.what;
            EXPECT_TRUE(std::equal(kept.indices.begin(), kept.indices.end(), gpu.indices.begin()))
                << c.what;
        }
        // Without a font the old copy stays where it was after a label case, and the next case
        // replays from that older version.
        if (!font && std::string(c.what).find("label") != std::string::npos) continue;
        before = kept;
    }
}

TEST_F(KeptDrawListTest, WhatOnlyMovesKeepsItsMeshAndSendsOnlyItsOwnVertices) {
    if (!label->ResolvedFont().IsLoaded()) GTEST_SKIP() << "no UI font on this machine";
    const UiDrawList& first = Build();
    // Kept as a plain number, because `first` refers to the live list and its version moves on
    // with the later builds.
    const unsigned long long builtAt = first.version;
    const unsigned long long labelMesh = label->MeshVersion();
    const unsigned long long pictureMesh = last->MeshVersion();

    Frame();
    EXPECT_EQ(Build().version, builtAt) << "a still screen is the same version";

    // A move, a scale and a fade: all three alter finished vertices without altering the mesh they
    // are made from.
    label->transform.Translate({0, 40, 0});
    last->transform.SetLocalScale({1.1f, 1.1f, 1});
    group->alpha = 0.5f;
    Frame();
    const UiDrawList& moved = Build();
    EXPECT_EQ(label->MeshVersion(), labelMesh) << "a moved label is not laid out again";
    EXPECT_EQ(last->MeshVersion(), pictureMesh) << "a scaled picture keeps its quad";
    std::size_t vertices = 0;
    for (const UiDrawList::Stretch& stretch : moved.changes) {
        if (stretch.version <= builtAt) continue;
        EXPECT_FALSE(stretch.indices) << "nothing changed order or size";
        vertices += stretch.count;
    }
    const std::size_t labelVertices = label->Mesh().vertices.size();
    // The sum has to match exactly: too few would leave old vertices on the screen, while more
    // would mean that a stretch was recorded twice or that the untouched masked pictures were sent
    // too.
    EXPECT_EQ(vertices, labelVertices + 4 + 4 + 4)
        << "the label, the scaled picture and the group's two pictures";

    // As long as "Level 12", so the change has to be noticed from the characters and not from the
    // length.
    label->text = "Level 99";
    Frame();
    Build();
    EXPECT_NE(label->MeshVersion(), labelMesh) << "a new string is laid out";
}

}  // namespace
}  // namespace zorvik::testing
