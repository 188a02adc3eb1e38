#pragma once
// A saved component with nothing to save yet.

#include "game/core/save_data.h"

namespace zorvik {

class FactorySaveData : public SaveData {
public:
    const FieldList& Fields() const override;
};

}  // namespace zorvik
