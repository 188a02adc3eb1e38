#pragma once
// One segment's gift on the wheel: its currency icon and amount.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace zorvik {

class WheelGift : public Component {
public:
    Ref<Image> icon;
    Ref<Text> amountText;

    void SetData(const Sprite* iconSprite, int giftAmount);
};

}  // namespace zorvik
