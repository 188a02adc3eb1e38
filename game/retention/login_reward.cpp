/*
 * Pays a day's login reward and reads the authored rewards from JSON. Load hands the file to
 * LoadContentFile with Read as its parser; Read checks the whole document, ReadJson a single
 * reward. Problems are reported through the JSON fields, and a document with any of them gives no
 * data at all, not a partial list.
 */
#include "game/retention/login_reward.h"

#include "game/economy/currency_manager.h"
#include "game/retention/retention_feedback.h"
#include "game/retention/retention_fields.h"

namespace zorvik {

void LoginReward::GiveRewards() const {
    // Every type but Gold falls through to gems, so a new type would pay gems until it gets a case
    // here. SpriteName makes the same split and has to change with it.
    const auto currency = rewardType == RewardType::Gold
                              ? CurrencySaveController::CurrencyType::Gold
                              : CurrencySaveController::CurrencyType::Gem;
    CurrencyManager::OnCurrencyEarned(currency, Vec2(0.5f, 0.5f),
                                      CurrencyManager::RewardIconCount(rewardAmount), rewardAmount);
    retention::RewardPaid();
}

std::string LoginReward::SpriteName() const {
    if (!rewardSprite.empty()) return rewardSprite;
    return rewardType == RewardType::Gold ? "coin" : "gem";
}

bool ReadJson(const JsonField& field, LoginReward& out) {
    if (!field.ExpectObject({"rewardType", "rewardSprite", "rewardAmount"})) return false;
    LoginReward read;
    bool ok = field.Read("rewardType", read.rewardType);
    // The read stands before "&& ok" so that it runs even after an earlier failure, and one pass
    // reports all the bad fields.
    ok = field.ReadOptional("rewardSprite", read.rewardSprite) && ok;
    ok = retention::ReadPositive(field, "rewardAmount", read.rewardAmount) && ok;
    // out is written only on success; a failed read leaves it as it was.
    if (ok) out = std::move(read);
    return ok;
}

std::optional<LoginRewardsData> LoginRewardsData::Read(const nlohmann::json& document,
                                                       const std::string& file,
                                                       ContentErrors& errors) {
    const JsonField root(document, file, errors);
    if (!root.ExpectObject({"hoursBetweenLoginRewards", "loginRewards"})) return std::nullopt;
    LoginRewardsData data;
    bool ok =
        retention::ReadPositive(root, "hoursBetweenLoginRewards", data.hoursBetweenLoginRewards);
    ok = root.Read("loginRewards", data.loginRewards) && ok;
    // Checked only when the reads succeeded, so a list that failed to read is not also reported as
    // empty.
    if (ok && data.loginRewards.empty()) {
        root["loginRewards"].Error("needs at least one day's reward");
        ok = false;
    }
    if (!ok) return std::nullopt;
    return data;
}

std::optional<LoginRewardsData> LoginRewardsData::Load(const std::string& path,
                                                       ContentErrors& errors,
                                                       const std::string& file) {
    return LoadContentFile(path, errors, file, &LoginRewardsData::Read);
}

}  // namespace zorvik
