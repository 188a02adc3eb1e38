#include "game/ui/level_number_label.h"

#include <algorithm>

#include "engine/services/localization.h"
#include "game/core/level_save_data.h"

namespace zorvik {

void LevelNumberLabel::Refresh() {
    if (!text) return;
    const int level = std::max(1, LevelSaveData::GetLevel() + levelOffset);
    text->text = Localization::Translate(phrase, phrase, {{"level", std::to_string(level)}});
}

}  // namespace zorvik
