/*
 * Runs the wheel's spin, its prize and the wait for the next free spin. StartWheel fixes the final
 * pin angle before anything moves; the tween then only plays it out through FollowPin, and
 * OnSpinEnded pays the segment found from that same angle. The wait is worked out from the stored
 * date of the last spin, and the menu's tick turns it into labels until _isFreeSpinReady is set,
 * which DisableFreeSpin clears at the next spin. _glowSegment and _glow hold the winner's light
 * until DimSegment resets it.
 */
#include "game/retention/wheel_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/services/localization.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_tweens.h"
#include "game/core/event_manager.h"
#include "game/core/player_pref_keys.h"
#include "game/economy/currency_manager.h"
#include "game/retention/countdown_text.h"
#include "game/retention/main_menu.h"
#include "game/retention/retention_buttons.h"
#include "game/retention/retention_feedback.h"

namespace zorvik {

using CurrencyType = CurrencySaveController::CurrencyType;

// The fields must be filled by now, as the gifts and the pending notice are worked out from them.
// The object then switches itself off, but the tick subscription stays, so the label on the menu's
// button keeps counting with the popup closed.
void WheelController::Awake() {
    retention::OnClick(wheelButton, this, &WheelController::Open);
    retention::OnClick(spinButton, this, &WheelController::StartWheel);
    retention::OnClick(quitButton, this, &WheelController::Close);
    SetGifts();
    RequestPendingNotice();
    gameObject.SetActive(false);
    if (MainMenu* menu = mainMenu.Get())
        menu->onMainMenuUpdatePerSecond.Subscribe(this, &WheelController::UpdateTime);
}

void WheelController::RequestPendingNotice() {
    // Every launch cancels the notifications of the last run: a free spin still on its way asks
    // for its notice again, so that closing the game after a spin does not lose it.
    const double remaining = RemainingSeconds();
    if (remaining <= 1) return;
    // 3725.9 seconds left become 1 hour, 2 minutes and 5 seconds; fractions are dropped.
    EventManager::OnFreeSpinReadyWhen(Vec3(float(std::trunc(remaining / 3600.0)),
                                           float(std::trunc(std::fmod(remaining, 3600.0) / 60.0)),
                                           float(std::trunc(std::fmod(remaining, 60.0)))));
}

void WheelController::OnDestroy() {
    if (MainMenu* menu = mainMenu.Get())
        menu->onMainMenuUpdatePerSecond.Unsubscribe(this, &WheelController::UpdateTime);
}

void WheelController::Open() {
    if (!gameObject.IsActiveSelf()) retention::PopupOpened();
    // Back at a wheel that stopped while away: no light left over from that spin.
    if (!_isSpinning) DimSegment();
    gameObject.SetActive(true);
}

void WheelController::Close() {
    if (gameObject.IsActiveSelf()) retention::PopupClosed();
    gameObject.SetActive(false);
}

void WheelController::SetGifts() {
    for (const GiftData& gift : giftData)
        if (WheelGift* widget = gift.wheelGift.Get())
            widget->SetData(gift.giftType == GiftType::Gem ? gemIcon : goldIcon, gift.amount);
}

float WheelController::FreeSpinPeriod() const {
    return freeSpinTime.z + (freeSpinTime.x * 3600.0f + freeSpinTime.y * 60.0f);
}

double WheelController::RemainingSeconds() const {
    // With a period of 7200 seconds and a spin 1800 seconds ago, 5400 are left; the value goes
    // below 0 once the wait is over.
    return double(FreeSpinPeriod()) -
           (Clock::Now() - PlayerPrefKeys::GetLastWheelRewardDate()).TotalSeconds();
}

bool WheelController::CheckFreeSpinReady() const {
    return RemainingSeconds() < 0;
}

double WheelController::SecondsToFreeSpin() const {
    return _isFreeSpinReady ? 0.0 : std::max(0.0, RemainingSeconds());
}

bool WheelController::CanPaySpin() const {
    return CurrencyManager::HasCurrencyValue(CurrencyType::Gem, spinPrice);
}

void WheelController::UpdateTime() {
    // Once ready, it stays ready until a spin: a clock set back does not take it away.
    if (!_isFreeSpinReady) UpdateRemainingTime();
}

void WheelController::UpdateRemainingTime() {
    const double remaining = RemainingSeconds();
    Button* button = spinButton.Get();
    if (remaining <= 1) {
        const std::string free = Localization::Translate("Free", "Free");
        if (Text* label = spinButtonText.Get()) label->text = free;
        if (Text* label = wheelButtonText.Get()) label->text = free;
        if (GameObject* price = rwIcon.Get()) price->SetActive(false);
        if (GameObject* label = freeText.Get()) label->SetActive(true);
        if (button) button->interactable = true;
        _isFreeSpinReady = true;
        if (GameObject* parent = nextSpinTimeParent.Get()) parent->SetActive(false);
        return;
    }
    const std::string text = CountdownText(remaining);
    if (Text* label = nextSpinTime.Get()) label->text = text;
    if (Text* label = wheelButtonText.Get()) label->text = text;
    if (Text* label = priceText.Get()) label->text = std::to_string(spinPrice);
    if (GameObject* price = rwIcon.Get()) price->SetActive(true);
    if (GameObject* label = freeText.Get()) label->SetActive(false);
    // Asked again at each tick while the wait runs, so gems gained or spent elsewhere change the
    // button by the next tick.
    if (button) button->interactable = CanPaySpin();
}

float WheelController::PinAngle() const {
    if (!pin) return 0;
    const float angle = std::fmod(pin->transform.LocalEulerAngles().z, 360.0f);
    return angle < 0 ? angle + 360.0f : angle;
}

void WheelController::SetPinAngle(float angle) {
    if (RectTransform* rect = pin.Get()) rect->transform.SetLocalEulerAngles({0, 0, angle});
}

void WheelController::StartWheel() {
    if (_isSpinning) return;
    if (!_isFreeSpinReady) {
        if (!CanPaySpin()) return;
        CurrencyManager::OnCurrencySpent(CurrencyType::Gem, spinPrice);
    }
    const float from = PinAngle();
    const float turn = Random::Range(rotateRange.x, rotateRange.y);
    // The outcome is settled here, and LastEntryAngle below reads it. From 30 with a turn of 1150
    // the pin ends at 1180, which is 100 on the wheel.
    _resultAngle = from + turn;
    _glowFrom = LastEntryAngle();
    _isSpinning = true;
    // Runs on with the popup closed, so a spin always ends and pays.
    DimSegment();
    _spin = tween::Value(from, from + turn, rotateDuration, [this](float a) { FollowPin(a); })
                .SetEase(Ease::InOutCubic)
                .SetTarget(*this)
                .OnComplete([this] { OnSpinEnded(); });
    // Must come after the price check above, which reads the flag this clears: the other way round
    // a free spin would cost gems. A paid spin restarts the wait as well.
    DisableFreeSpin();
    if (Button* button = spinButton.Get()) button->gameObject.SetActive(false);
}

// The winning segment lights up from where the pin comes onto it for the last time.
void WheelController::FollowPin(float angle) {
    SetPinAngle(angle);
    // Passes once per spin, as LightSegment sets _glowSegment. If the pin already starts beyond
    // _glowFrom, the light comes at the first step.
    if (_glowSegment < 0 && angle >= _glowFrom) LightSegment(SegmentAt(_resultAngle));
}

// Segment i > 0 begins at its start angle; the first takes everything from 0 up to the second.
float WheelController::LastEntryAngle() const {
    const int won = SegmentAt(_resultAngle);
    const float start = won > 0 ? float(angles[std::size_t(won)]) : 0.0f;
    // With starts at 0, 90, 180 and 270, a result of 1180 lies 10 degrees into segment 1, so the
    // last entry is at 1170.
    return _resultAngle - std::max(0.0f, std::fmod(_resultAngle, 360.0f) - start);
}

void WheelController::LightSegment(int segment) {
    _glowSegment = segment;
    if (std::size_t(segment) < giftData.size())
        if (WheelGift* gift = giftData[std::size_t(segment)].wheelGift.Get())
            tween::Scale(gift->transform, 1.18f, glowPulse)
                .SetLoops(glowPulses * 2, LoopType::Yoyo)
                .SetEase(Ease::InOutSine);
    Image* glow = std::size_t(segment) < segmentGlows.size()
                      ? segmentGlows[std::size_t(segment)].Get()
                      : nullptr;
    if (!glow) return;
    // Starts dark so that the odd number of legs below ends lit: 3 pulses make 5 legs, up, down,
    // up, down, up. The gift's scale runs 6 and so ends at the size it began with.
    glow->color = glow->color.WithAlpha(0);
    glow->gameObject.SetActive(true);
    // Up and down, ending lit; it stays a moment while the prize flies, then fades.
    _glow = tween::Fade(*glow, glowAlpha, glowPulse)
                .SetLoops(glowPulses * 2 - 1, LoopType::Yoyo)
                .SetEase(Ease::InOutSine)
                .OnComplete([this, glow] {
                    // Kept in _glow as well, so that DimSegment can stop this fade too if the next
                    // spin starts during it.
                    _glow = tween::Fade(*glow, 0.0f, 0.3f).SetDelay(0.4f).OnComplete([glow] {
                        glow->gameObject.SetActive(false);
                    });
                });
}

void WheelController::DimSegment() {
    _glow.Kill();
    // With no segment lit, the -1 turns into the largest size_t and fails the range check, so
    // nothing is touched.
    if (std::size_t(_glowSegment) < segmentGlows.size())
        if (Image* glow = segmentGlows[std::size_t(_glowSegment)].Get())
            glow->gameObject.SetActive(false);
    if (std::size_t(_glowSegment) < giftData.size())
        if (WheelGift* gift = giftData[std::size_t(_glowSegment)].wheelGift.Get()) {
            // Killed before the reset; a pulse still running would overwrite the scale.
            tween::Kill(gift->transform);
            gift->transform.SetLocalScale({1, 1, 1});
        }
    _glowSegment = -1;
}

void WheelController::OnSpinEnded() {
    _isSpinning = false;
    // A wheel of one segment never brings the pin onto it: the light comes at the stop.
    if (_glowSegment < 0) LightSegment(SegmentAt(_resultAngle));
    // Must come before UpdateRemainingTime, which hides this row when a spin is ready but does not
    // show it again.
    if (GameObject* parent = nextSpinTimeParent.Get()) parent->SetActive(true);
    if (Button* button = spinButton.Get()) button->gameObject.SetActive(true);
    GiveReward();
    // The labels at once rather than at the next tick (the button reads the new gem total).
    UpdateRemainingTime();
}

void WheelController::DisableFreeSpin() {
    _isFreeSpinReady = false;
    if (Button* button = spinButton.Get()) button->interactable = false;
    PlayerPrefKeys::SetLastWheelRewardDate(Clock::Now());
    // The whole period is still ahead, as the wait counts from the start of this spin.
    EventManager::OnFreeSpinReadyWhen(freeSpinTime);
}

int WheelController::SegmentAt(float angle) const {
    const float a = std::fmod(angle, 360.0f);
    // Searched from the back, so the first start found below the angle is the nearest one; this
    // needs ascending angles. With starts at 0, 90, 180 and 270, an angle of 100 gives segment 1,
    // while exactly 90 still belongs to segment 0.
    for (int i = int(angles.size()) - 1; i >= 0; --i)
        if (a > float(angles[std::size_t(i)])) return i;
    return 0;
}

void WheelController::GiveReward() {
    const int segment = SegmentAt(_resultAngle);
    if (segment < int(giftData.size())) GetGift(giftData[std::size_t(segment)]);
}

void WheelController::GetGift(const GiftData& gift) {
    // Mapped by name, so the numbers of the two enums need not agree here.
    const CurrencyType currency =
        gift.giftType == GiftType::Gem ? CurrencyType::Gem : CurrencyType::Gold;
    CurrencyManager::OnCurrencyEarned(currency, Vec2(0.5f, 0.5f),
                                      CurrencyManager::RewardIconCount(gift.amount), gift.amount);
    retention::RewardPaid();
}

}  // namespace zorvik
