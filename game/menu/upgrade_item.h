#pragma once
// One icon of the upgrade grid, with the focus frame the roulette moves between icons.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/menu/upgrade_data.h"

namespace zorvik {

class UpgradeItem : public Component {
public:
    using UpgradeType = zorvik::UpgradeType;

    Ref<Image> icon;
    Ref<Image> focus;
    // The level under the icon.
    Ref<Text> levelText;
    // The upgrade it shows; set when the grid is built.
    const UpgradeData::UpgradeInfo* upgradeInfo = nullptr;

    // Shows the info's icon at the picture's own size.
    void SetItem(const UpgradeData::UpgradeInfo& info);
    void ShowFocus();
    void HideFocus();
    bool IsFocused() const;
};

}  // namespace zorvik
