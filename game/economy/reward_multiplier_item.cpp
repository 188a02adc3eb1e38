/*
 * Writes a multiplier as text ending in "X" and puts it on the segment's label, if it has one.
 */
#include "game/economy/reward_multiplier_item.h"

#include "engine/ui/text.h"
#include "game/util/number_text.h"

namespace zorvik {

std::string RewardMultiplierItem::MultiplierText(float multiplier) {
    return NumberText::General(multiplier) + "X";
}

void RewardMultiplierItem::SetMultiplier(float multiplier) {
    if (multiplierText) multiplierText->text = MultiplierText(multiplier);
}

}  // namespace zorvik
