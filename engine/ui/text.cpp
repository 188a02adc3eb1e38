/*
 * Feeds an element's string, font and settings to the layout functions and turns the placed glyphs
 * into quads for the UI mesh. PopulateMesh gets the glyph positions from Layout, then calls
 * AddGlyphs for the shadow, if there is one, and again for the text itself. Layout and the
 * preferred sizes each keep their last result beside a key of inputs, so asking again with nothing
 * changed costs only a comparison. WriteMeshInputs lists what the mesh depends on, so whatever
 * PopulateMesh or AddGlyphs reads has to appear there too.
 */
#include "engine/ui/text.h"

#include <algorithm>

#include "engine/ui/rect_transform.h"

namespace zorvik {

Text::Text() {
    raycastTarget = false;
    rectTransform().AddPart(static_cast<LayoutProvider*>(this));
}

Text::~Text() {
    rectTransform().RemovePart(static_cast<LayoutProvider*>(this));
}

TextSettings Text::Settings() const {
    TextSettings s;
    s.fontSize = fontSize;
    s.lineSpacing = lineSpacing;
    s.alignment = alignment;
    s.wrap = wrap;
    s.truncate = truncate;
    s.bestFit = resizeTextForBestFit;
    s.minSize = resizeTextMinSize;
    s.maxSize = resizeTextMaxSize;
    return s;
}

const TextLayout& Text::Layout() {
    // Compared in place: the text is copied only when it changed.
    Font& resolved = ResolvedFont();
    const TextSettings settings = Settings();
    const Rect rect = rectTransform().GetRect();
    if (!_key || _key->text != text || _key->font != &resolved || !(_key->settings == settings) ||
        !(_key->rect == rect)) {
        _layout = LayoutText(resolved, text, rect, settings);
        if (!_key) _key.emplace(Key{});
        _key->text = text;
        _key->font = &resolved;
        _key->settings = settings;
        _key->rect = rect;
    }
    return _layout;
}

float Text::PreferredWidth() const {
    if (!_widthKey || _widthKey->first != text || _widthKey->second != fontSize) {
        // Measured at fontSize without wrapping, even when best fit would choose another size.
        _width = PreferredTextWidth(ResolvedFont(), text, fontSize);
        _widthKey = std::make_pair(text, fontSize);
    }
    return _width;
}

float Text::PreferredHeight() const {
    const TextSettings settings = Settings();
    // The width has to be settled before the height is asked for, since wrapping at another width
    // gives another height.
    const float width = rectTransform().GetRect().width;
    if (!_heightKey || _heightKey->text != text || !(_heightKey->settings == settings) ||
        _heightKey->width != width) {
        _height = PreferredTextHeight(ResolvedFont(), text, settings, width);
        if (!_heightKey) _heightKey.emplace(HeightKey{});
        _heightKey->text = text;
        _heightKey->settings = settings;
        _heightKey->width = width;
    }
    return _height;
}

void Text::WriteMeshInputs(UiMeshInputs& in) const {
    in.Add(std::string_view(text));
    const Font& resolved = ResolvedFont();
    in.Add(&resolved);
    // PopulateMesh adds nothing until the font is loaded, so loading must count as a change.
    in.Add(resolved.IsLoaded());
    // A grown atlas moves every glyph's texture coordinates.
    in.Add(resolved.Texture().width);
    in.Add(resolved.Texture().height);
    in.Add(resolved.Texture().wholeVersion);
    const Rect rect = rectTransform().GetRect();
    in.Add(Vec4(rect.x, rect.y, rect.width, rect.height));
    in.Add(fontSize);
    in.Add(alignment);
    in.Add(lineSpacing);
    in.Add(wrap);
    in.Add(truncate);
    in.Add(resizeTextForBestFit);
    in.Add(resizeTextMinSize);
    in.Add(resizeTextMaxSize);
    in.Add(color);
    in.Add(outlineWidth);
    in.Add(outlineColor);
    in.Add(shadowOffset);
    in.Add(shadowColor);
    in.Add(shadowSoftness);
}

void Text::AddGlyphs(UiMesh& mesh, const TextLayout& layout, const Vec2& offset, const Rgba& fill,
                     const Rgba& line, float outline, float softness) const {
    // Outline and softness go to the shader in baked pixels, inside the field's reach.
    const float perUnit = layout.scale > 0 ? 1.0f / layout.scale : 0.0f;
    const float reach = float(Font::kSpread) - 0.5f;
    const float outlinePx = std::clamp(outline * perUnit, 0.0f, reach);
    // The outline takes its share of the reach first and the softness gets what is left. With a
    // scale of 0.5 and a reach of 7.5, an outline of 3 units becomes 6 baked pixels, and a
    // softness of 2 units, 4 pixels, is cut to 1.5.
    const float softPx = std::clamp(softness * perUnit, 0.0f, reach - outlinePx);
    for (const TextLayout::PlacedGlyph& placed : layout.glyphs) {
        const Font::Glyph& g = *placed.glyph;
        if (!g.visible) continue;
        const Vec2 min = placed.pen + offset + g.boxMin * layout.scale;
        const Vec2 max = placed.pen + offset + g.boxMax * layout.scale;
        UiMeshVertex v;
        v.mode = UiVertexMode::Text;
        v.color = fill;
        v.color2 = line;
        v.a = {outlinePx, softPx, 0, 0};
        auto at = [&](float x, float y, float u, float w) {
            UiMeshVertex out = v;
            out.position = {x, y};
            out.uv = {u, w};
            return out;
        };
        // y grows upwards here, so the quad's lower edge takes the texture's bottom coordinate.
        mesh.AddQuad(at(min.x, min.y, g.uvTopLeft.x, g.uvBottomRight.y),
                     at(min.x, max.y, g.uvTopLeft.x, g.uvTopLeft.y),
                     at(max.x, max.y, g.uvBottomRight.x, g.uvTopLeft.y),
                     at(max.x, min.y, g.uvBottomRight.x, g.uvBottomRight.y));
    }
}

void Text::PopulateMesh(UiMesh& mesh) {
    if (text.empty() || !ResolvedFont().IsLoaded()) return;
    // Layout comes first because it may bake new glyphs, which can grow the atlas and move the
    // texture coordinates AddGlyphs reads.
    const TextLayout& layout = Layout();
    mesh.glyphTexture = &ResolvedFont().Texture();
    const bool outlined = outlineWidth > 0 && outlineColor.a > 0;
    // Added before the text so that the text lies over it. Fill and line share the shadow colour,
    // so outlined text casts the shadow of its outline as well.
    if ((shadowOffset.x != 0 || shadowOffset.y != 0) && shadowColor.a > 0)
        AddGlyphs(mesh, layout, shadowOffset, shadowColor, shadowColor,
                  outlined ? outlineWidth : 0.0f, shadowSoftness);
    AddGlyphs(mesh, layout, {0, 0}, color, outlined ? outlineColor : color,
              outlined ? outlineWidth : 0.0f, 0.0f);
}

}  // namespace zorvik
