/*
 * Keeps the upgrade levels in a saved list and works out each upgrade's value from its level. On
 * waking, the list is padded to the authored count before the card's win event is subscribed to;
 * each win then raises one level and saves. Destruction drops the subscription before the base
 * cleans up.
 */
#include "game/menu/upgrade_save_data.h"

#include "game/menu/upgrade_data.h"
#include "game/menu/upgrade_result_panel.h"

namespace zorvik {

const SaveData::FieldList& UpgradeSaveData::Fields() const {
    // Only the levels are saved; the authored table and the card are wiring, marked NotSaved.
    static const FieldList fields =
        FieldList()
            .Add("upgradeSaveDataItems", &UpgradeSaveData::upgradeSaveDataItems)
            .Add("upgradeData", &UpgradeSaveData::upgradeData, NotSaved{})
            .Add("upgradePanel", &UpgradeSaveData::upgradePanel, NotSaved{});
    return fields;
}

void UpgradeSaveData::Awake() {
    SaveData::Awake();
    CheckSave();
    if (UpgradeResultPanel* card = upgradePanel.Get())
        card->OnItemUpgraded.Subscribe(this, &UpgradeSaveData::UpgradeSave);
}

void UpgradeSaveData::OnDestroy() {
    if (UpgradeResultPanel* card = upgradePanel.Get())
        card->OnItemUpgraded.Unsubscribe(this, &UpgradeSaveData::UpgradeSave);
    SaveData::OnDestroy();
}

void UpgradeSaveData::CheckSave() {
    if (!upgradeData) return;
    const std::size_t count = std::size_t(upgradeData->upgradeInfos.Count());
    // Only ever grows: 2 saved levels and 3 authored upgrades give a third slot at 0.
    if (upgradeSaveDataItems.size() < count) upgradeSaveDataItems.resize(count, 0);
}

int UpgradeSaveData::GetUpgradeSaveItem(UpgradeType upgradeType) const {
    const std::size_t index = std::size_t(upgradeType);
    return index < upgradeSaveDataItems.size() ? upgradeSaveDataItems[index] : 0;
}

float UpgradeSaveData::GetCurrentValueOfUpgradeSaveItem(UpgradeType upgradeType) const {
    const UpgradeData::UpgradeInfo* info = upgradeData ? upgradeData->Find(upgradeType) : nullptr;
    if (!info) return 0;
    // Level 0 gives the start value itself; start 10, rate 2.5 and level 4 give 20.
    return info->startValue + info->increaseRate * float(GetUpgradeSaveItem(upgradeType));
}

// With 3 slots, a win of type 7 grows the list to 8, leaves slots 3 to 6 at 0 and puts slot 7 at
// 1.
void UpgradeSaveData::UpgradeSave(UpgradeType upgradeType) {
    const std::size_t index = std::size_t(upgradeType);
    // A win is never dropped for want of a slot.
    if (index >= upgradeSaveDataItems.size()) upgradeSaveDataItems.resize(index + 1, 0);
    ++upgradeSaveDataItems[index];
    Save();
}

}  // namespace zorvik
