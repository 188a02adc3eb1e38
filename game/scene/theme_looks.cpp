/*
 * Turns the selected themes into the colours that blocks and ships read. Awake applies the worn
 * block and ship themes, then subscribes Apply so later picks take the same path. Block colours
 * are pushed to existing blocks at once, while ship paint is only stored for the dressers to pick
 * up.
 */
#include "game/scene/theme_looks.h"

#include "engine/core/scene.h"
#include "engine/render/mesh_renderer.h"
#include "game/puzzle/game_block.h"
#include "game/scene/models/ship_meshes.h"

namespace zorvik {

namespace {

ShipMeshes::Paint PaintOf(const ThemeCatalog::ShipPaint& paint) {
    return {paint.keel, paint.side, paint.stripe, paint.rim, paint.deck, paint.roof};
}

}  // namespace

void ThemeLooks::Awake() {
    ThemeController* controller = themes.Get();
    if (!controller) return;
    for (ThemeCatalog::Kind kind : {ThemeCatalog::Kind::Blocks, ThemeCatalog::Kind::Ship})
        if (const ThemeCatalog::Theme* worn = controller->Selected(kind)) Apply(*worn);
    controller->OnThemeSelected.Subscribe(this, &ThemeLooks::Apply);
}

void ThemeLooks::OnDestroy() {
    if (ThemeController* controller = themes.Get())
        controller->OnThemeSelected.Unsubscribe(this, &ThemeLooks::Apply);
    // The colours and paint are static and would outlast this component, so they are reset even
    // when the controller has already gone.
    GridHelper::ResetTileColors();
    ShipMeshes::ResetPaint();
}

void ThemeLooks::Apply(const ThemeCatalog::Theme& theme) {
    if (theme.kind == ThemeCatalog::Kind::Blocks) {
        // Must come before RepaintBlocks, which reads the new colours back through GridHelper.
        GridHelper::SetTileColors(theme.blockColors);
        RepaintBlocks();
        return;
    }
    // The dressers see the new paint and rebuild their ships at the end of the frame.
    ShipMeshes::SetPaint(ShipStyle::Big, PaintOf(theme.big));
    ShipMeshes::SetPaint(ShipStyle::Small, PaintOf(theme.small));
}

void ThemeLooks::RepaintBlocks() {
    for (GameBlock* block : gameObject.scene.FindObjectsOfType<GameBlock>(true)) {
        if (!block->gridBlock) continue;
        if (block->gridBlock->type != BlockType::Static) {
            block->SetColor();
            continue;
        }
        // Static blocks are coloured straight on their body's material; one without a body,
        // renderer or material is skipped.
        if (!block->staticObject) continue;
        if (auto* body = block->staticObject->GetComponent<MeshRenderer>();
            body && body->Material())
            body->Material()->color = GridHelper::TileColorToColor(block->gridBlock->tileColor);
    }
}

}  // namespace zorvik
