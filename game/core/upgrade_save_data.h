#pragma once
// The level of each upgrade type. The upgrade screen fills in its behaviour; what is kept here is
// the saved list and the two authored references, which are not saved.

#include <vector>

#include "game/core/save_data.h"

namespace zorvik {

class UpgradeData;
class UpgradePanel;

class UpgradeSaveData : public SaveData {
public:
    // Index: upgrade type; value: its level.
    std::vector<int> upgradeSaveDataItems;
    const UpgradeData* upgradeData = nullptr;
    UpgradePanel* upgradePanel = nullptr;

    const FieldList& Fields() const override;
};

}  // namespace zorvik
