#pragma once
// The level of each upgrade type, kept with the key-value save: a list indexed by the type's
// number. It grows to one level per authored upgrade when it loads, and raises a level (saving at
// once) whenever the result card announces a win.

#include <vector>

#include "engine/core/ref.h"
#include "game/core/save_data.h"
#include "game/menu/upgrade_type.h"

namespace zorvik {

class UpgradeData;
class UpgradeResultPanel;

class UpgradeSaveData : public SaveData {
public:
    // Index: upgrade type; value: its level.
    std::vector<int> upgradeSaveDataItems;
    const UpgradeData* upgradeData = nullptr;
    Ref<UpgradeResultPanel> upgradePanel;

    const FieldList& Fields() const override;

    // The level of a type; 0 for a type without a slot.
    int GetUpgradeSaveItem(UpgradeType upgradeType) const;
    // The type's value at its level: start value plus the increase per level.
    float GetCurrentValueOfUpgradeSaveItem(UpgradeType upgradeType) const;
    // One level more, saved at once.
    void UpgradeSave(UpgradeType upgradeType);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // One slot per authored upgrade: missing slots are added at level 0, extra ones are kept.
    void CheckSave();
};

}  // namespace zorvik
