/*
 * Turns the authored JSON into tuning whose list length and multipliers have been checked. Load
 * passes Read to LoadContentFile, and Read works in two stages: the form of both fields first,
 * then their values. A failure in either stage gives nullopt, with the details left in the
 * ContentErrors the caller passed in.
 */
#include "game/economy/reward_multiplier_data.h"

#include <cmath>

#include "game/util/json_field.h"
#include "game/util/number_text.h"

namespace zorvik {

std::optional<RewardMultiplierData> RewardMultiplierData::Read(const nlohmann::json& document,
                                                               const std::string& file,
                                                               ContentErrors& errors) {
    const JsonField root(document, file, errors);
    if (!root.ExpectObject({"rewardMultipliers", "rotateAngle"})) return std::nullopt;
    RewardMultiplierData data;
    bool ok = root.Read("rewardMultipliers", data.rewardMultipliers);
    // The read stands before "&& ok" so that it runs even when the first field failed; the other
    // way round, a bad list would hide a bad angle.
    ok = root.Read("rotateAngle", data.rotateAngle) && ok;
    if (!ok) return std::nullopt;

    const JsonField list = root["rewardMultipliers"];
    if (int(data.rewardMultipliers.size()) < kSegments) {
        list.Error("needs at least " + std::to_string(kSegments) + " multipliers, found " +
                   std::to_string(data.rewardMultipliers.size()));
        // No return yet: a list that is too short still has its elements checked below, so one
        // load reports both kinds of mistake.
        ok = false;
    }
    for (std::size_t i = 0; i < data.rewardMultipliers.size(); ++i) {
        if (data.rewardMultipliers[i] > 0) continue;
        list.Element(i).Error("must be above 0, found " +
                              NumberText::General(data.rewardMultipliers[i]));
        ok = false;
    }
    if (!ok) return std::nullopt;
    // Only a warning, so the data is still returned. Ends of exactly 50 and -50, the defaults,
    // pass without one.
    if (std::abs(data.rotateAngle.x) > 50 || std::abs(data.rotateAngle.y) > 50)
        root["rotateAngle"].Warning("swings beyond 50 degrees, where no segment lies");
    return data;
}

std::optional<RewardMultiplierData> RewardMultiplierData::Load(const std::string& path,
                                                               ContentErrors& errors,
                                                               const std::string& file) {
    return LoadContentFile(path, errors, file, &RewardMultiplierData::Read);
}

}  // namespace zorvik
