#include "game/ui/level_number_label.h"

#include <algorithm>
#include <limits>

#include "engine/services/localization.h"
#include "game/core/level_save_data.h"
#include "game/puzzle/grid_level_controller.h"

namespace zorvik {

void LevelNumberLabel::Refresh() {
    if (!text) return;
    // A level played once (the daily puzzle) is named by its title, not a number it does not have.
    if (const std::string title = GridLevelController::GameTitleShown(); !title.empty()) {
        text->text = Localization::Translate(title, title);
        return;
    }
    const long long level = std::clamp((long long)LevelSaveData::GetLevel() + levelOffset, 1LL,
                                       (long long)std::numeric_limits<int>::max());
    text->text = Localization::Translate(phrase, phrase, {{"level", std::to_string(level)}});
}

}  // namespace zorvik
