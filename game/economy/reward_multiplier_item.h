#pragma once
// One labelled segment under the reward multiplier's arrow.

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace zorvik {

class Text;

class RewardMultiplierItem : public Component {
public:
    Ref<Text> multiplierText;

    // Shows the multiplier in its shortest form followed by "X": 2 as "2X", 1.5 as "1.5X".
    void SetMultiplier(float multiplier);

    static std::string MultiplierText(float multiplier);
};

}  // namespace zorvik
