#pragma once
// One day's login reward as a designer authors it, and the authored week of them
// (content/retention/login_rewards.json): the wait after a claim and one reward per day in order.
//
// The game shows no adverts, so an AdSkip card (an advert-free pass elsewhere) pays its amount in
// gems instead, and shows the gem.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/util/content_errors.h"
#include "game/util/enum_names.h"
#include "game/util/json_field.h"

namespace zorvik {

struct LoginReward {
    enum class RewardType { Gold = 0, AdSkip = 1, Gem = 2 };

    RewardType rewardType = RewardType::Gold;
    // The icon's name in the sprite atlas; empty: the currency's own icon.
    std::string rewardSprite;
    int rewardAmount = 0;

    // Pays the reward with a burst of icons from the screen centre.
    void GiveRewards() const;
    // The icon drawn on the card.
    std::string SpriteName() const;

    friend bool operator==(const LoginReward&, const LoginReward&) = default;
};

struct LoginRewardsData {
    float hoursBetweenLoginRewards = 20;
    std::vector<LoginReward> loginRewards;

    static std::optional<LoginRewardsData> Read(const nlohmann::json& document,
                                                const std::string& file, ContentErrors& errors);
    static std::optional<LoginRewardsData> Load(const std::string& path, ContentErrors& errors,
                                                const std::string& file = {});
};

bool ReadJson(const JsonField& field, LoginReward& out);

template <>
struct EnumNames<LoginReward::RewardType> {
    using T = LoginReward::RewardType;
    static constexpr std::array<EnumName<T>, 3> entries{
        {{"Gold", T::Gold}, {"AdSkip", T::AdSkip}, {"Gem", T::Gem}}};
};

}  // namespace zorvik
