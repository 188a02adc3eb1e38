/*
 * Supplies one empty field list, shared by every instance.
 */
#include "game/core/factory_save_data.h"

namespace zorvik {

const SaveData::FieldList& FactorySaveData::Fields() const {
    // Static, so the returned reference stays valid after the call.
    static const FieldList fields;
    return fields;
}

}  // namespace zorvik
