/*
 * Shows a gift's icon, its proportions kept, and its amount, skipping a widget that is not set.
 */
#include "game/retention/wheel_gift.h"

namespace zorvik {

void WheelGift::SetData(const Sprite* iconSprite, int giftAmount) {
    if (Image* image = icon.Get()) {
        image->sprite = iconSprite;
        image->preserveAspect = true;
    }
    if (Text* text = amountText.Get()) text->text = std::to_string(giftAmount);
}

}  // namespace zorvik
