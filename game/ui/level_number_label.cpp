#include "game/ui/level_number_label.h"

#include <algorithm>
#include <limits>

#include "engine/services/localization.h"
#include "game/core/level_save_data.h"

namespace zorvik {

void LevelNumberLabel::Refresh() {
    if (!text) return;
    const long long level = std::clamp((long long)LevelSaveData::GetLevel() + levelOffset, 1LL,
                                       (long long)std::numeric_limits<int>::max());
    text->text = Localization::Translate(phrase, phrase, {{"level", std::to_string(level)}});
}

}  // namespace zorvik
