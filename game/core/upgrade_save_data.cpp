/*
 * Lists the upgrade levels as the saved field and marks the two authored pointers NotSaved, so the
 * save manager skips them.
 */
#include "game/core/upgrade_save_data.h"

namespace zorvik {

const SaveData::FieldList& UpgradeSaveData::Fields() const {
    static const FieldList fields =
        FieldList()
            .Add("upgradeSaveDataItems", &UpgradeSaveData::upgradeSaveDataItems)
            .Add("upgradeData", &UpgradeSaveData::upgradeData, NotSaved{})
            .Add("upgradePanel", &UpgradeSaveData::upgradePanel, NotSaved{});
    return fields;
}

}  // namespace zorvik
