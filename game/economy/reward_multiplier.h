#pragma once
// The success screen's bonus: an arrow swings over a row of five segments, each with its
// multiplier; claim stops it and makes the base reward of 100 gold the base times the multiplier
// under the arrow, skip (shown after two seconds) leaves the base alone. Either way the game
// returns to the menu. The base belongs to the won level and was paid with the win
// (FinishSuccessPanel::PayLevelReward); a claim pays only the extra, so leaving the screen can
// lose nothing but a bonus not yet chosen. The first claim ever is labelled free; later ones show
// the rewarded-content icon instead.
//
// A claim reads as one reward: the card stays, its gold counts up from the base to the claimed
// amount while that many coins fly from it into the gold counter, and the menu returns once they
// have landed. The counter only shows what the store already holds.

#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"
#include "engine/tween/tween.h"
#include "game/economy/reward_multiplier_data.h"

namespace zorvik {

class Button;
class CurrencyController;
class GameObject;
class Image;
class RewardMultiplierItem;
class Text;

class RewardMultiplier : public Component {
public:
    static constexpr int kBaseReward = 100;
    // One sweep of the arrow from one end to the other.
    static constexpr float kSwingDuration = 2.25f;
    static constexpr float kOpenDuration = 0.4f;
    static constexpr float kClaimButtonDuration = 0.3f;
    static constexpr float kSkipDelay = 2.0f;
    static constexpr float kSkipFadeDuration = 1.0f;
    static constexpr float kCountUpDuration = 0.5f;
    static constexpr float kCountUpHold = 1.0f;
    // After a claim's coins have landed, before the menu returns.
    static constexpr float kLandedHold = 0.4f;
    static constexpr int kClaimCoins = 15;

    Ref<Image> arrow;
    Ref<Image> rewardedIcon;
    Ref<Text> freeText;
    // What carries the free label (its badge), shown and hidden with it.
    Ref<GameObject> freeBadge;
    Ref<Text> multiplierText;
    Ref<Button> claimButton;
    Ref<Button> skipButton;
    Ref<Text> skipButtonText;
    // What a claim would pay at the arrow's current position.
    Ref<Text> claimButtonText;
    // The segments, in the order of rewardMultipliers.
    std::vector<Ref<RewardMultiplierItem>> items;
    // The base reward, then counting up to the claimed amount.
    Ref<Text> goldEarned;
    std::vector<float> rewardMultipliers = RewardMultiplierData{}.rewardMultipliers;
    Vec2 rotateAngle = RewardMultiplierData{}.rotateAngle;

    // Takes the authored tuning; call before the widget's first frame.
    void Apply(const RewardMultiplierData& data);

    // Sets the base reward and shows it.
    void FillData();
    // Pops the widget open and starts the swing when the pop is over.
    void AnimateOpen();
    // (Re)starts the swing from rotateAngle.x.
    void AnimateArrow();
    void SetMultiplierItems();
    void RotateAngle(int angle);
    void ClaimReward();
    // Pays the extra of the multiplier under the arrow over the base (never less than nothing).
    void ClaimGoldReward();
    // Counts goldEarned up from the base to the reward while the reward's coins fly into the
    // gold counter, then returns to the menu once they have landed.
    void ShowGold(int originalGold, int reward);
    void SkipReward();
    void ReturnMenu();

    float Multiplier() const { return _multiplier; }
    int OriginalGold() const { return _originalGold; }
    bool IsSwinging() const { return _arrowTween.IsActive(); }
    // A claim was made since the widget last opened: it takes no more taps.
    bool HasClaimed() const { return _claimed; }

    // The segment under the arrow at `angle` degrees (positive turns it counter-clockwise), or
    // nothing outside plus or minus 50 degrees. The bounds 12, 40 and 50 belong to the inner zone.
    static std::optional<int> SegmentAt(float angle);
    // The multiplier times the base, truncated toward zero, worked out on the multiplier's decimal
    // digits: 2.3 times 100 is 230, although 2.3 as a float is a hair below it.
    static int MultipliedReward(float multiplier, int originalGold);

protected:
    void Awake() override;
    void Start() override;

private:
    void OnArrowAngle(float angle);
    // Into the main gold counter at once, no icons.
    void PayGold(int amount);
    // The base, paid with the win and held back from the counter until now.
    void ShowBase();
    // The gold counter of the currency bar, which the rewards are paid into.
    static CurrencyController* MainCounter();
    void ShowSkipButton();
    // Where the card's gold sits, as a viewport point: the claimed coins start there.
    Vec2 GoldViewportPoint() const;

    int _originalGold = kBaseReward;
    float _multiplier = 1;
    Tween _arrowTween;
    Tween _skipDelay;
    Vec3 _fullScale{1, 1, 1};
    Vec3 _claimButtonScale{1, 1, 1};
    bool _opened = false;
    bool _claimed = false;
};

}  // namespace zorvik
