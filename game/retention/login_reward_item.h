#pragma once
// One card of the login-rewards popup: the day, the reward's icon and amount, a tick once claimed
// and a glow on the next card to claim.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/retention/login_reward.h"

namespace zorvik {

class LoginRewardItem : public Component {
public:
    Ref<Text> dayText;
    Ref<Text> amountText;
    Ref<Image> iconImage;
    Ref<Image> claimedIconImage;
    Ref<Image> nextRewardGlow;
    Ref<Image> backgroundImage;

    // `isRewardClaimable` does not change the card: the glow marks the next card either way.
    void SetContent(const LoginReward& reward, int day, bool isNextReward, bool isRewardClaimable,
                    bool isClaimed);
};

}  // namespace zorvik
