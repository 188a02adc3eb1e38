/*
 * Lists the player's position as the one field that is loaded and saved.
 */
#include "game/core/player_save_data.h"

namespace zorvik {

const SaveData::FieldList& PlayerSaveData::Fields() const {
    static const FieldList fields =
        FieldList().Add("playerPosition", &PlayerSaveData::playerPosition);
    return fields;
}

}  // namespace zorvik
