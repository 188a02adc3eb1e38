/*
 * Fills one login-reward card from its reward and state. Each widget is optional and skipped when
 * its reference is empty. The card keeps no state, so a change shows only after another
 * SetContent.
 */
#include "game/retention/login_reward_item.h"

#include "engine/core/game_object.h"
#include "engine/services/localization.h"
#include "engine/ui/sprite_atlas.h"

namespace zorvik {

void LoginRewardItem::SetContent(const LoginReward& reward, int day, bool isNextReward, bool,
                                 bool isClaimed) {
    if (Image* tick = claimedIconImage.Get()) tick->gameObject.SetActive(isClaimed);
    if (Image* glow = nextRewardGlow.Get()) glow->gameObject.SetActive(isNextReward);
    if (Text* amount = amountText.Get()) amount->text = std::to_string(reward.rewardAmount);
    // White leaves the colours as drawn; a claimed card has its icon and background dimmed to 80
    // percent.
    const Rgba tint = isClaimed ? Rgba{0.8f, 0.8f, 0.8f, 1} : Rgba::White();
    if (Image* icon = iconImage.Get()) {
        icon->sprite = SpriteAtlas::Default().Find(reward.SpriteName());
        icon->color = tint;
    }
    if (Text* label = dayText.Get())
        label->text =
            Localization::Translate("Day {day}", "Day {day}", {{"day", std::to_string(day)}});
    if (Image* background = backgroundImage.Get()) background->color = tint;
}

}  // namespace zorvik
