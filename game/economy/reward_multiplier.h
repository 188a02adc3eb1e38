#pragma once
// The success screen's bonus: an arrow swings over a row of five segments, each with its
// multiplier; claim stops it and makes the base reward of 100 gold the base times the multiplier
// under the arrow, skip (shown after two seconds) leaves the base alone. Either way the game
// returns to the menu. The base belongs to the won level and was paid with the win
// (FinishSuccessPanel::PayLevelReward); a claim pays only the extra, so leaving the screen can
// lose nothing but a bonus not yet chosen. The first claim ever is labelled free; later ones show
// the rewarded-content icon instead.

#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"
#include "engine/tween/tween.h"
#include "game/economy/reward_multiplier_data.h"

namespace zorvik {

class Button;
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

    Ref<Image> arrow;
    Ref<Image> rewardedIcon;
    Ref<Text> freeText;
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
    // Counts goldEarned up from the base to the reward, holds, then returns to the menu.
    void ShowGold(int originalGold, int reward);
    void SkipReward();
    void ReturnMenu();

    float Multiplier() const { return _multiplier; }
    int OriginalGold() const { return _originalGold; }
    bool IsSwinging() const { return _arrowTween.IsActive(); }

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
    void ShowSkipButton();

    int _originalGold = kBaseReward;
    float _multiplier = 1;
    Tween _arrowTween;
    Tween _skipDelay;
    Vec3 _fullScale{1, 1, 1};
    Vec3 _claimButtonScale{1, 1, 1};
    bool _opened = false;
};

}  // namespace zorvik
