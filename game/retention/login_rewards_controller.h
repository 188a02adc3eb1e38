#pragma once
// The login-rewards popup: a row of cards, one per authored day, claimed one at a time in order.
// After a claim the next card waits the authored hours; the first is ready at once. Once the last
// card is claimed the feature stays all-claimed. The menu button's label shows "Ready" or the time
// left; the main page's ticker refreshes it every second.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/template.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/retention/login_reward.h"
#include "game/retention/login_reward_item.h"

namespace zorvik {

class MainMenu;

class LoginRewardsController : public Component {
public:
    Ref<MainMenu> mainMenu;
    LoginRewardsData loginRewardsData;
    Ref<Button> loginRewardsButton;
    Ref<Button> closeButton;
    Ref<Button> claimButton;
    // On the menu button: "Ready", the time left, or empty once every card is claimed.
    Ref<Text> loginRewardsButtonText;
    Template<LoginRewardItem> loginRewardItem;
    Ref<RectTransform> contentParent;
    Ref<Text> allRewardsClaimedText;
    Ref<Text> timeRemainingText;
    Ref<RectTransform> timeRemainingRect;

    void CheckRewardsStatus();
    void CreateRewards();
    // Claims the next card; nothing while it is not ready.
    void ClaimReward();
    // Asks for the login notification 24 hours after the last claim.
    void SetRewardEvent();
    bool IsRewardClaimable() const { return _isRewardReady; }

    void Open();
    void Close();

    // For other screens.
    bool IsAllClaimed() const;
    // Index of the next card to claim, 0 to the number of cards.
    int NextDay() const;
    // Seconds until the next card is ready (0 when it is, or when none is left).
    double SecondsToNextReward() const;
    const std::vector<Ref<LoginRewardItem>>& RewardItems() const { return _rewardItems; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    double PeriodSeconds() const;
    double SecondsSinceClaim() const;
    void ShowState(bool ready, bool allClaimed, const std::string& buttonText);

    bool _isRewardReady = false;
    std::vector<Ref<LoginRewardItem>> _rewardItems;
};

}  // namespace zorvik
