/*
 * Hands out the materials that the block models share. Each getter builds its material in a
 * function-local static on the first call and returns the same pointer from then on, so a change
 * made through one pointer shows on everything that uses that material. Tinted is the way to a
 * coloured version: it takes any base and leaves it as it was. The bases that get tinted can stay
 * white, since the copy's colour is replaced outright and not mixed.
 */
#include "game/scene/models/block_looks.h"

#include "game/puzzle/grid_helper.h"

namespace zorvik {

namespace {

MaterialPtr Make(const char* name, MaterialKind kind, Rgba color, float smoothness) {
    auto material = std::make_shared<Material>();
    material->name = name;
    material->kind = kind;
    material->color = color;
    material->smoothness = smoothness;
    return material;
}

}  // namespace

MaterialPtr BlockLooks::Movable() {
    static const MaterialPtr material = [] {
        MaterialPtr m = Make("Block Movable", MaterialKind::Lit, Rgba::White(), 0.78f);
        m->brightness = 1.06f;
        return m;
    }();
    return material;
}

MaterialPtr BlockLooks::Unmovable() {
    static const MaterialPtr material = [] {
        MaterialPtr m = Make("Block Unmovable", MaterialKind::Lit, Rgba::White(), 0.18f);
        m->saturation = 0.62f;
        m->brightness = 0.7f;
        return m;
    }();
    return material;
}

MaterialPtr BlockLooks::Outline() {
    static const MaterialPtr material = [] {
        MaterialPtr m = Make("Block Outline", MaterialKind::Outline, Rgba::Hex(0xfffbe8), 0);
        m->outlineWidth = 0.055f;
        return m;
    }();
    return material;
}

MaterialPtr BlockLooks::Static() {
    static const MaterialPtr material =
        Make("Static Block", MaterialKind::Lit, Rgba::White(), 0.3f);
    return material;
}

MaterialPtr BlockLooks::Spawner() {
    static const MaterialPtr material = Make("Spawner", MaterialKind::Lit, Rgba::White(), 0.55f);
    return material;
}

MaterialPtr BlockLooks::Crate() {
    static const MaterialPtr material = Make("Crate", MaterialKind::Lit, Rgba::White(), 0.12f);
    return material;
}

MaterialPtr BlockLooks::Link() {
    static const MaterialPtr material = Make("Link", MaterialKind::Lit, Rgba::Hex(0xf2c94c), 0.9f);
    return material;
}

MaterialPtr BlockLooks::Tinted(const MaterialPtr& base, TileColor color) {
    // The copy has to come first: base may be one of the shared materials, and writing the colour
    // into it would repaint every block using it.
    MaterialPtr copy = base->Copy();
    copy->color = GridHelper::TileColorToColor(color);
    return copy;
}

}  // namespace zorvik
