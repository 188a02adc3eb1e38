#include "game/scene/level_header.h"

#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_atlas.h"
#include "engine/ui/text.h"
#include "game/ui/localized_text.h"

namespace zorvik {

namespace {

const Rgba kInk = Rgba::Hex(0x2b2d4a);

Text& Label(Scene& scene, Transform& parent, const char* name, const std::string& value,
            TextAnchor alignment, const Vec2& anchor, const Vec2& size, float fontSize) {
    GameObject& object = scene.CreateGameObject(name, &parent);
    RectTransform::Ensure(object).Place(anchor, size);
    Text& text = object.AddComponent<Text>();
    text.text = value;
    text.fontSize = fontSize;
    text.alignment = alignment;
    text.wrap = false;
    text.color = Rgba::White();
    text.outlineWidth = 4;
    text.outlineColor = kInk;
    return text;
}

// "Level" and the number, side by side: the word ends at the centre of `row`, the number starts
// there.
LevelTextSetter& LevelRow(Scene& scene, Transform& row, float fontSize) {
    Text& label = Label(scene, row, "Word", "Level", TextAnchor::MiddleRight, {0.5f, 0.5f},
                        {400, fontSize * 1.3f}, fontSize);
    // Translated each time it shows: the player's language is known only once the scene wakes.
    LocalizedText::Attach(label, "Level");
    Text& number = Label(scene, row, "Number", " 1", TextAnchor::MiddleLeft, {0.5f, 0.5f},
                         {300, fontSize * 1.3f}, fontSize);
    RectTransform::Ensure(label.gameObject).SetPivot({1, 0.5f});
    RectTransform::Ensure(number.gameObject).SetPivot({0, 0.5f});
    LevelTextSetter& setter = row.gameObject.AddComponent<LevelTextSetter>();
    setter.text = &number;
    setter.word = &label;
    // Between the gold counter at the top left (its right edge 380 units in) and its mirror on
    // the right, well clear of it: a title reads as one with the counter when they nearly touch.
    setter.titleWidth = 2 * (1080.0f / 2 - 380 - 32);
    return setter;
}

Image& Picture(Scene& scene, Transform& parent, const char* name, const char* sprite,
               const Vec2& size, const Vec2& position) {
    GameObject& object = scene.CreateGameObject(name, &parent);
    RectTransform::Ensure(object).Place({0.5f, 0.5f}, size, position);
    Image& image = object.AddComponent<Image>();
    image.sprite = SpriteAtlas::Default().Find(sprite);
    image.preserveAspect = true;
    image.raycastTarget = false;
    return image;
}

}  // namespace

StageDisplay& BuildLevelHeader(Scene& scene, Transform& parent) {
    GameObject& header = scene.CreateGameObject("LevelHeader", &parent);
    RectTransform::Ensure(header).Place({0.5f, 1}, {640, 230}, {0, -150});

    GameObject& row = scene.CreateGameObject("LevelText", &header.transform);
    RectTransform::Ensure(row).Place({0.5f, 1}, {640, 100}, {0, -50});
    LevelRow(scene, row.transform, 64);

    GameObject& stages = scene.CreateGameObject("StageDisplay", &header.transform);
    RectTransform::Ensure(stages).Place({0.5f, 0}, {640, 100}, {0, 60});
    StageDisplay& display = stages.AddComponent<StageDisplay>();
    // A row that closes up around the frames a level shows, so that one stage sits in the middle.
    HorizontalLayoutGroup& layout = stages.AddComponent<HorizontalLayoutGroup>();
    layout.childAlignment = TextAnchor::MiddleCenter;
    layout.childControlWidth = layout.childControlHeight = false;
    layout.childForceExpandWidth = layout.childForceExpandHeight = false;
    layout.spacing = 6;
    Image* frames[3];
    Image* fills[3];
    Image* links[2];
    for (int i = 0; i < 3; ++i) {
        frames[i] =
            &Picture(scene, stages.transform, "StageFrame", "stage_frame", {84, 84}, {0, 0});
        fills[i] =
            &Picture(scene, frames[i]->transform, "StageFill", "stage_fill", {56, 56}, {0, 0});
        if (i < 2)
            links[i] = &Picture(scene, stages.transform, "Link", "stage_link", {72, 24}, {0, 0});
    }
    Image& link1 = *links[0];
    Image& link2 = *links[1];
    display.stage1Frame = frames[0];
    display.stage1Fill = fills[0];
    display.link1 = &link1;
    display.stage2Frame = frames[1];
    display.stage2Fill = fills[1];
    display.link2 = &link2;
    display.stage3Frame = frames[2];
    display.stage3Fill = fills[2];
    return display;
}

LevelTextSetter& BuildLevelLabel(Scene& scene, Transform& parent) {
    // Where the play screen's header shows the level, so that it stays put when play starts.
    GameObject& row = scene.CreateGameObject("LevelLabel", &parent);
    RectTransform::Ensure(row).Place({0.5f, 1}, {640, 100}, {0, -85});
    return LevelRow(scene, row.transform, 64);
}

}  // namespace zorvik
