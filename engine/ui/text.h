#pragma once
// A UI label: UTF-8 text in the UI font, laid out in the element's rectangle, with an optional
// outline and drop shadow drawn from the same distance field.

#include <optional>
#include <string>

#include "engine/ui/font.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_provider.h"
#include "engine/ui/text_layout.h"

namespace zorvik {

class Text : public Graphic, public LayoutProvider {
public:
    std::string text;
    Font* font = nullptr;  // null: Font::Default()
    float fontSize = 40;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1;
    // Wrap lines at the rectangle's width; off, lines run past it.
    bool wrap = true;
    // Drop the lines that do not fit the rectangle's height; off, they run past it.
    bool truncate = false;
    // Pick the largest size between the two that lets the text fit its rectangle.
    bool resizeTextForBestFit = false;
    float resizeTextMinSize = 10;
    float resizeTextMaxSize = 40;

    float outlineWidth = 0;  // canvas units around each glyph
    Rgba outlineColor = Rgba::Black();
    Vec2 shadowOffset{0, 0};  // canvas units; zero means no shadow
    Rgba shadowColor{0, 0, 0, 0.5f};
    float shadowSoftness = 0;  // canvas units of blur

    Text();
    ~Text() override;

    // The layout for the current text, settings and rectangle (kept until one of them changes).
    const TextLayout& Layout();
    Font& ResolvedFont() const { return font ? *font : Font::Default(); }
    TextSettings Settings() const;

    float PreferredWidth() const;
    // The height the text needs at the rectangle's current width.
    float PreferredHeight() const;

    void PopulateMesh(UiMesh& mesh) override;

    float GetMinSize(int) const override { return 0; }
    float GetPreferredSize(int axis) const override {
        return axis == 0 ? PreferredWidth() : PreferredHeight();
    }
    float GetFlexibleSize(int) const override { return -1; }
    int LayoutPriority() const override { return 0; }
    const Component& LayoutOwner() const override { return *this; }

protected:
    void WriteMeshInputs(UiMeshInputs& inputs) const override;

private:
    void AddGlyphs(UiMesh& mesh, const TextLayout& layout, const Vec2& offset, const Rgba& fill,
                   const Rgba& line, float outline, float softness) const;

    struct Key {
        std::string text;
        const Font* font = nullptr;
        TextSettings settings;
        Rect rect;
        friend bool operator==(const Key&, const Key&) = default;
    };
    std::optional<Key> _key;
    TextLayout _layout;
    mutable std::optional<std::pair<std::string, float>> _widthKey;
    mutable float _width = 0;
    struct HeightKey {
        std::string text;
        TextSettings settings;
        float width = 0;
        friend bool operator==(const HeightKey&, const HeightKey&) = default;
    };
    mutable std::optional<HeightKey> _heightKey;
    mutable float _height = 0;
};

}  // namespace zorvik
