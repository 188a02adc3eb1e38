#include "game/economy/reward_multiplier.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/float_text.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/game_manager.h"
#include "game/core/gameplay_controller.h"
#include "game/core/player_pref_keys.h"
#include "game/economy/currency_controller.h"
#include "game/economy/currency_manager.h"
#include "game/economy/reward_multiplier_item.h"
#include "game/ui/extension_method.h"

namespace zorvik {

void RewardMultiplier::Apply(const RewardMultiplierData& data) {
    rewardMultipliers = data.rewardMultipliers;
    rotateAngle = data.rotateAngle;
}

// The set-up is done as soon as the widget exists rather than on its first frame, so that an open
// asked for before that frame finds the buttons wired.
void RewardMultiplier::Awake() {
    _fullScale = transform.LocalScale();
    if (claimButton) _claimButtonScale = claimButton->transform.LocalScale();
    SetMultiplierItems();
    if (skipButton) skipButton->onClick.Subscribe(this, &RewardMultiplier::SkipReward);
    if (claimButton) claimButton->onClick.Subscribe(this, &RewardMultiplier::ClaimReward);
    if (skipButton) ExtensionMethod::PlayButtonClickSound(*skipButton);
    if (claimButton) ExtensionMethod::PlayButtonClickSound(*claimButton);
}

void RewardMultiplier::Start() {
    // Hidden until the success screen opens it, unless it already has.
    if (!_opened) gameObject.SetActive(false);
}

void RewardMultiplier::FillData() {
    _originalGold = kBaseReward;
    if (goldEarned) goldEarned->text = std::to_string(_originalGold);
}

void RewardMultiplier::AnimateOpen() {
    _opened = true;
    gameObject.SetActive(true);
    const bool claimedBefore = PlayerPrefKeys::GetDidClaimRewardMultiplier();
    // Both are set, so a label shown on an earlier open does not linger.
    if (rewardedIcon) rewardedIcon->SetEnabled(claimedBefore);
    if (freeText) freeText->SetEnabled(!claimedBefore);
    if (freeBadge) freeBadge->SetActive(!claimedBefore);
    _claimed = false;
    if (claimButton) claimButton->interactable = true;
    // The labels read the needle from the first frame of the opening, not a value left over.
    _multiplier = rewardMultipliers.empty() ? 1.0f : rewardMultipliers[0];
    OnArrowAngle(rotateAngle.x);

    _arrowTween.Kill();
    _skipDelay.Kill();
    transform.SetLocalScale({0, 0, 0});
    tween::Scale(transform, _fullScale, kOpenDuration).SetEase(Ease::OutBack).OnComplete([this] {
        AnimateArrow();
    });
    if (claimButton) {
        claimButton->transform.SetLocalScale({0, 0, 0});
        tween::Scale(claimButton->transform, _claimButtonScale, kClaimButtonDuration)
            .SetDelay(kOpenDuration);
    }
    if (skipButton) skipButton->gameObject.SetActive(false);
    if (skipButtonText) skipButtonText->color.a = 0;
    _skipDelay = tween::DelayedCall(kSkipDelay, [this] { ShowSkipButton(); }).SetTarget(*this);
}

void RewardMultiplier::ShowSkipButton() {
    if (skipButton) skipButton->gameObject.SetActive(true);
    if (!skipButtonText) return;
    Ref<Text> label = skipButtonText;
    tween::Fade(
        *label, [label] { return label ? label->color.a : 1.0f; },
        [label](float a) {
            if (label) label->color.a = a;
        },
        1.0f, kSkipFadeDuration);
}

void RewardMultiplier::AnimateArrow() {
    _arrowTween.Kill();
    _multiplier = rewardMultipliers.empty() ? 1.0f : rewardMultipliers[0];
    _arrowTween = tween::Value(rotateAngle.x, rotateAngle.y, kSwingDuration,
                               [this](float angle) { OnArrowAngle(angle); })
                      .SetEase(Ease::InOutSine)
                      .SetLoops(-1, LoopType::Yoyo)
                      .SetTarget(*this);
}

void RewardMultiplier::OnArrowAngle(float angle) {
    if (arrow) arrow->transform.SetLocalEulerAngles({0, 0, angle});
    if (const auto segment = SegmentAt(angle); segment && *segment < int(rewardMultipliers.size()))
        _multiplier = rewardMultipliers[std::size_t(*segment)];
    if (multiplierText) multiplierText->text = RewardMultiplierItem::MultiplierText(_multiplier);
    if (claimButtonText)
        claimButtonText->text = std::to_string(MultipliedReward(_multiplier, _originalGold));
}

void RewardMultiplier::SetMultiplierItems() {
    for (std::size_t i = 0; i < items.size() && i < rewardMultipliers.size(); ++i)
        if (items[i]) items[i]->SetMultiplier(rewardMultipliers[i]);
}

void RewardMultiplier::RotateAngle(int angle) {
    if (arrow) arrow->transform.SetLocalEulerAngles({0, 0, float(angle)});
}

void RewardMultiplier::ClaimReward() {
    // A hidden widget, or one whose claim is counting, takes no more taps: one claim pays once.
    if (!gameObject.IsActiveInHierarchy() || _claimed) return;
    ClaimGoldReward();
}

void RewardMultiplier::ClaimGoldReward() {
    _claimed = true;
    const int reward = std::max(MultipliedReward(_multiplier, _originalGold), _originalGold);
    if (reward > _originalGold) PayGold(reward - _originalGold);
    PlayerPrefKeys::SetDidClaimRewardMultiplier(true);
    ShowGold(_originalGold, reward);
}

void RewardMultiplier::ShowGold(int originalGold, int reward) {
    _arrowTween.Kill();
    _skipDelay.Kill();
    if (claimButton) claimButton->interactable = false;
    if (skipButton) skipButton->gameObject.SetActive(false);
    Ref<Text> label = goldEarned;
    tween::Value(float(originalGold), float(reward), kCountUpDuration,
                 [label](float value) {
                     if (label) label->text = std::to_string(int(value));
                 })
        .SetEase(Ease::Linear)
        .SetTarget(*this);
    // The base paid with the win and the extra just paid fly in together from the card; the
    // counter shows them as they land.
    CurrencyManager::OnCurrencyFlown(CurrencySaveController::CurrencyType::Gold,
                                     GoldViewportPoint(), kClaimCoins, reward);
    const CurrencyController* counter = MainCounter();
    const float landed =
        counter ? counter->FlightTime() : MoveData{}.spawnDuration + MoveData{}.UIMoveDurtaion;
    const float wait = std::max(kCountUpDuration + kCountUpHold, landed + kLandedHold);
    tween::DelayedCall(wait, [this] { ReturnMenu(); }).SetTarget(*this);
}

Vec2 RewardMultiplier::GoldViewportPoint() const {
    const Transform* at = goldEarned ? &goldEarned->transform : &transform;
    const RectTransform* rect = RectTransform::Of(*at);
    const Vec2 screen = rect ? rect->WorldBounds().Center() : Vec2(at->Position());
    return screen / Screen::Size();
}

void RewardMultiplier::SkipReward() {
    if (!gameObject.IsActiveInHierarchy() || _claimed) return;
    ShowBase();
    ReturnMenu();
}

CurrencyController* RewardMultiplier::MainCounter() {
    const GameManager* game = GameManager::Instance;
    GameplayController* gameplay = game ? game->gameplayController.Get() : nullptr;
    return gameplay ? gameplay->mainCurrency.Get() : nullptr;
}

void RewardMultiplier::ShowBase() {
    if (CurrencyController* counter = MainCounter()) counter->ShowHeldBack(_originalGold);
}

void RewardMultiplier::PayGold(int amount) {
    if (CurrencyController* counter = MainCounter()) {
        // Stored at once; shown when the claim's coins land.
        counter->AddCurrencyShownLater(amount);
        return;
    }
    // Without the main counter the gold still reaches whichever gold counter is listening.
    Log::Warning("RewardMultiplier: no main gold counter; paying ", amount, " through the manager");
    CurrencyManager::OnCurrencyEarned(CurrencySaveController::CurrencyType::Gold, amount);
}

void RewardMultiplier::ReturnMenu() {
    _arrowTween.Kill();
    gameObject.SetActive(false);
    if (GameManager::Instance) GameManager::Instance->ReturnMenu();
}

std::optional<int> RewardMultiplier::SegmentAt(float angle) {
    if (!(std::abs(angle) <= 50)) return std::nullopt;  // also refuses NaN
    if (std::abs(angle) <= 12) return 2;
    if (angle > 40) return 0;
    if (angle > 12) return 1;
    if (angle < -40) return 4;
    return 3;
}

int RewardMultiplier::MultipliedReward(float multiplier, int originalGold) {
    if (!std::isfinite(multiplier)) return 0;
    constexpr long long kIntMax = std::numeric_limits<int>::max();
    const bool negative = (multiplier < 0) != (originalGold < 0);
    const long long gold = std::llabs((long long)originalGold);

    // The shortest decimal form of the float, split at the point.
    const std::string text = float_text::ShortestFixed(std::fabs(multiplier));
    const std::size_t point = text.find('.');
    const std::string whole = text.substr(0, point);
    const std::string fraction = point == std::string::npos ? "" : text.substr(point + 1);
    if (whole.size() > 10 || fraction.size() > 9) {
        // Far past any authored multiplier: plain floating point is as good as anything.
        const double product = std::trunc(double(multiplier) * originalGold);
        return int(std::clamp(product, double(std::numeric_limits<int>::min()), double(kIntMax)));
    }
    long long scale = 1;
    for (std::size_t i = 0; i < fraction.size(); ++i) scale *= 10;
    const long long wholePart = std::stoll(whole);
    const long long fractionPart = fraction.empty() ? 0 : std::stoll(fraction);
    // Both products stay far inside 64 bits: whole part < 10^10, gold < 2^31, fraction < 10^9.
    long long product = wholePart * gold + fractionPart * gold / scale;
    if (product > kIntMax + (negative ? 1 : 0)) product = kIntMax + (negative ? 1 : 0);
    return int(negative ? -product : product);
}

}  // namespace zorvik
