#pragma once
// The player's saved position.

#include "engine/math/math.h"
#include "game/core/save_data.h"

namespace zorvik {

class PlayerSaveData : public SaveData {
public:
    Vec3 playerPosition{0.0f, 0.0f, 0.0f};

    const FieldList& Fields() const override;
};

}  // namespace zorvik
