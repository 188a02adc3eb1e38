/*
 * Shows one upgrade's icon and switches its focus frame on and off.
 */
#include "game/menu/upgrade_item.h"

#include "engine/ui/sprite_atlas.h"

namespace zorvik {

void UpgradeItem::SetItem(const UpgradeData::UpgradeInfo& info) {
    // Keeps the address, not a copy, so the table's entry must outlive this item's use of it.
    upgradeInfo = &info;
    Image* image = icon.Get();
    if (!image) return;
    image->sprite = SpriteAtlas::Default().Find(info.icon);
    if (image->sprite) image->SetNativeSize();
}

void UpgradeItem::ShowFocus() {
    if (Image* frame = focus.Get()) frame->SetEnabled(true);
}

void UpgradeItem::HideFocus() {
    if (Image* frame = focus.Get()) frame->SetEnabled(false);
}

bool UpgradeItem::IsFocused() const {
    const Image* frame = focus.Get();
    return frame && frame->IsEnabled();
}

}  // namespace zorvik
