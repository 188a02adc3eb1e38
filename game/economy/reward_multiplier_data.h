#pragma once
// The authored tuning of the reward multiplier: the multiplier of each segment, from the one the
// arrow reaches at positive angles to the one at negative angles, and the swing's two ends.
// Kept in content/economy/reward_multiplier.json.

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/math.h"
#include "game/util/content_errors.h"

namespace zorvik {

struct RewardMultiplierData {
    // The arrow picks among the first five; the row of segments may not show more than this has.
    static constexpr int kSegments = 5;

    std::vector<float> rewardMultipliers{2, 3, 4, 3, 2};
    // Degrees: the swing runs from x to y and back.
    Vec2 rotateAngle{50, -50};

    // Checks the form, at least five multipliers above zero, and warns of a swing that leaves the
    // segments (beyond 50 degrees the arrow keeps the last multiplier it passed).
    static std::optional<RewardMultiplierData> Read(const nlohmann::json& document,
                                                    const std::string& file, ContentErrors& errors);
    static std::optional<RewardMultiplierData> Load(const std::string& path, ContentErrors& errors,
                                                    const std::string& file = {});
};

}  // namespace zorvik
