#pragma once
// The wheel of fortune: a wheel of gift segments and a pin that a spin turns by a random number
// of degrees over a few eased seconds; the segment under the pin pays its gift. A free spin comes
// back a set time after the last spin; the popup and its menu button show "Free" or the time
// left, refreshed by the main page's ticker. While the free spin is not ready a spin costs gems.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"
#include "engine/tween/tween_handle.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "game/retention/wheel_data.h"
#include "game/retention/wheel_gift.h"

namespace zorvik {

class MainMenu;

class WheelController : public Component {
public:
    using GiftType = WheelData::GiftType;
    struct GiftData {
        Ref<WheelGift> wheelGift;
        GiftType giftType = GiftType::Gold;
        int amount = 0;
    };

    Ref<MainMenu> mainMenu;
    Ref<Button> spinButton;
    const Sprite* gemIcon = nullptr;
    const Sprite* goldIcon = nullptr;
    Ref<Text> spinButtonText;
    Ref<Text> wheelButtonText;
    // The gem price on the spin button, shown while the free spin is not ready.
    Ref<GameObject> rwIcon;
    Ref<Text> priceText;
    Ref<GameObject> freeText;
    Ref<Button> quitButton;
    Ref<Button> wheelButton;
    // Turns about the wheel's centre; its z rotation is the pin angle.
    Ref<RectTransform> pin;
    Ref<Text> nextSpinTime;
    Ref<GameObject> nextSpinTimeParent;
    Vec3 freeSpinTime{2, 0, 0};
    std::vector<int> angles;
    float rotateDuration = 4;
    Vec2 rotateRange{1080, 2160};
    std::vector<GiftData> giftData;
    int spinPrice = 20;
    // A light over each segment's wedge, in the order of `angles`: the winning one pulses from
    // the moment the pin comes onto it, so the player sees what is won before it is paid.
    std::vector<Ref<Image>> segmentGlows;
    float glowAlpha = 0.7f;
    // Seconds of one brightening (or dimming) and how many times the light comes up.
    float glowPulse = 0.2f;
    int glowPulses = 3;

    // Turns the pin and pays the segment it stops on; nothing while a spin runs or when a paid
    // spin cannot be paid.
    void StartWheel();
    void DisableFreeSpin();
    void GiveReward();
    void GetGift(const GiftData& gift);
    void UpdateTime();
    void UpdateRemainingTime();
    bool CheckFreeSpinReady() const;
    void SetGifts();

    void Open();
    void Close();

    // The segment that pays for a pin angle in degrees.
    int SegmentAt(float angle) const;
    // Seconds of the free-spin period.
    float FreeSpinPeriod() const;
    bool IsFreeSpinReady() const { return _isFreeSpinReady; }
    bool IsSpinning() const { return _isSpinning; }
    // Seconds until the free spin is back (0 once ready).
    double SecondsToFreeSpin() const;
    float ResultAngle() const { return _resultAngle; }
    bool CanPaySpin() const;
    // The segment whose light pulses now, -1 while none does.
    int GlowingSegment() const { return _glow.IsActive() ? _glowSegment : -1; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    double RemainingSeconds() const;
    void RequestPendingNotice();
    void SetPinAngle(float angle);
    float PinAngle() const;
    void OnSpinEnded();
    void FollowPin(float angle);
    float LastEntryAngle() const;
    void LightSegment(int segment);
    void DimSegment();

    float _resultAngle = 0;
    bool _isFreeSpinReady = false;
    bool _isSpinning = false;
    Tween _spin;
    Tween _glow;
    int _glowSegment = -1;
    // The pin angle from which the winning segment is lit.
    float _glowFrom = 0;
};

}  // namespace zorvik
