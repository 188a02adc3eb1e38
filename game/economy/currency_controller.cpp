/*
 * Keeps the amount of one currency in memory, stores each change and shows it on a counter. Events
 * from CurrencyManager are filtered by currency type, and gains and spendings meet in Change. A
 * gain with flying icons is stored at once, but its size is also added to _heldBack, and a delayed
 * call releases it to the counter after the flight. The amount is read on first need, so an event
 * that arrives before Start still works on the real value.
 */
#include "game/economy/currency_controller.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/render/camera_brain.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/game_manager.h"
#include "game/core/gameplay_controller.h"
#include "game/economy/big_number_converter.h"
#include "game/economy/currency_manager.h"
#include "game/feedback/camera_controller.h"
#include "game/util/object_pool.h"

namespace zorvik {

void CurrencyController::Awake() {
    using Self = CurrencyController;
    // The cast picks the overload: AddCurrency alone names both the Vec2 viewport version and the
    // Vec3 world version.
    CurrencyManager::CurrencyEarnedViewportPosition.Subscribe(
        this, static_cast<void (Self::*)(CurrencyType, Vec2, int, int)>(&Self::AddCurrency));
    CurrencyManager::CurrencyEarnedWorldPosition.Subscribe(
        this, static_cast<void (Self::*)(CurrencyType, Vec3, int, int)>(&Self::AddCurrency));
    CurrencyManager::CurrencyEarned.Subscribe(
        this, static_cast<void (Self::*)(CurrencyType, int)>(&Self::AddCurrencyNoAnim));
    CurrencyManager::CurrencySpent.Subscribe(this, &Self::SpendCurrency);
    CurrencyManager::CurrencyFlownViewportPosition.Subscribe(this, &Self::ShowCurrencyFlight);
}

void CurrencyController::OnDestroy() {
    // Destroyed handlers are skipped anyway; this keeps the lists from growing with every scene.
    CurrencyManager::CurrencyEarnedViewportPosition.UnsubscribeAll(this);
    CurrencyManager::CurrencyEarnedWorldPosition.UnsubscribeAll(this);
    CurrencyManager::CurrencyEarned.UnsubscribeAll(this);
    CurrencyManager::CurrencySpent.UnsubscribeAll(this);
    CurrencyManager::CurrencyFlownViewportPosition.UnsubscribeAll(this);
}

void CurrencyController::Start() {
    _canvas = GetComponentInParent<Canvas>(true);
    _rectTransform = currencyPool ? RectTransform::Of(currencyPool->transform) : nullptr;
    _camera = GameCamera();
    if (!_amountRead) {
        Init();
        return;
    }
    // A change heard before this frame already read the amount and holds the only copy of it for
    // a currency that is not stored; reading again would lose that change.
    UpdateMoneyText();
    TakeCurrencyLook();
}

// Any link on the way from the game manager to the brain's output camera may be null; the main
// camera is used then.
Camera* CurrencyController::GameCamera() {
    const GameManager* game = GameManager::Instance;
    const GameplayController* gameplay = game ? game->gameplayController.Get() : nullptr;
    const CameraController* cameras = gameplay ? gameplay->cameraController.Get() : nullptr;
    if (cameras && cameras->brain)
        if (Camera* output = cameras->brain->OutputCamera()) return output;
    return Camera::Main();
}

void CurrencyController::Init() {
    // Without a manager the amount comes straight from the store, with 0 as the default.
    CurrencyManager* manager = CurrencyManager::instance.Get();
    _currencyAmount = manager ? manager->GetCurrencyValue(currencyType)
                              : CurrencySaveController::GetCurrentAmount(currencyType, 0);
    // From here on EnsureAmount leaves the amount alone, so a later call cannot replace changes
    // made in memory.
    _amountRead = true;
    UpdateMoneyText();
    TakeCurrencyLook();
}

void CurrencyController::TakeCurrencyLook() {
    CurrencyManager* manager = CurrencyManager::instance.Get();
    if (!manager) return;
    if (currencyIcon) currencyIcon->sprite = manager->GetCurrencyIcon(currencyType);
    // Without an authored icon template the pool keeps its own rather than being left with none.
    if (currencyPool)
        if (Template<GameObject> prefab = manager->GetCurrencyPrefab(currencyType))
            currencyPool->poolObject = prefab;
}

void CurrencyController::EnsureAmount() {
    if (!_amountRead) Init();
}

// Gives the full amount, gains still held back included, so it can differ from the number on the
// counter.
int CurrencyController::CurrencyAmount() {
    EnsureAmount();
    return _currencyAmount;
}

void CurrencyController::UpdateMoneyText() {
    if (currencyText)
        currencyText->text = BigNumberConverter::ConvertBigNumber(float(ShownAmount()), "");
}

void CurrencyController::AddCurrencyNoAnim(CurrencyType type, int earnedAmount) {
    if (type == currencyType) AddCurrencyNoAnim(earnedAmount);
}

void CurrencyController::AddCurrencyNoAnim(int amount) {
    Change(amount);
}

void CurrencyController::SpendCurrency(CurrencyType type, int spentAmount) {
    // The cast comes before the minus because negating the lowest int as an int would overflow.
    if (type == currencyType) Change(-(long long)spentAmount);
}

// Returns how far the amount really moved, which is less than delta when the sum is capped: from
// 2147483640, adding 20 moves it by 7. The new amount is stored and shown before OnCurrencyAdded
// is raised, so listeners find it in place. Spending, or a gain capped to nothing, raises no
// event.
long long CurrencyController::Change(long long delta) {
    EnsureAmount();
    const int before = _currencyAmount;
    _currencyAmount = CurrencySaveController::SaturatingAdd(_currencyAmount, delta);
    CurrencySaveController::SetCurrencyAmount(currencyType, _currencyAmount);
    UpdateMoneyText();
    // Widened because the difference of two ints may not fit in an int.
    const long long changed = (long long)_currencyAmount - before;
    if (changed > 0) OnCurrencyAdded.Raise(currencyType, int(changed));
    return changed;
}

void CurrencyController::AddCurrency(CurrencyType type, Vec2 viewportPosition,
                                     int animatedCurrencyCount, int earnedAmount) {
    if (type == currencyType)
        AddCurrencyViewPortPoint(viewportPosition, animatedCurrencyCount, earnedAmount);
}

void CurrencyController::AddCurrency(CurrencyType type, Vec3 worldPosition,
                                     int animatedCurrencyCount, int earnedAmount) {
    if (type == currencyType)
        AddCurrencyWorldPosition(worldPosition, animatedCurrencyCount, earnedAmount);
}

// Converts a screen point to the pool's local space and flattens z, so the icons start in the
// plane of the pool, whose origin is where they land. The pool must exist; both callers check it
// first.
Vec3 CurrencyController::ToFlightFrame(const Vec2& screenPoint) const {
    const Transform& frame = currencyPool->transform;
    Vec3 local = frame.InverseTransformPoint({screenPoint.x, screenPoint.y, 0});
    local.z = 0;
    return local;
}

void CurrencyController::AddCurrencyViewPortPoint(Vec2 viewPortPoint, int count, int added) {
    // Holds back what Change returned, not what was asked for, so a capped gain holds only its
    // real part. Change has already refreshed the text without this gain held back, hence the
    // second refresh below.
    _heldBack += Change(added);
    UpdateMoneyText();
    FlyViewportIcons(viewPortPoint, count);
    ShowAfterFlight(added);
}

// Nothing here schedules the release: the caller has to see that ShowHeldBack runs later for this
// amount.
void CurrencyController::AddCurrencyShownLater(int amount) {
    _heldBack += Change(amount);
    UpdateMoneyText();
}

void CurrencyController::ShowHeldBack(long long amount) {
    // What is held back may have been spent meanwhile or capped at the end of the range.
    _heldBack -= std::clamp(amount, std::min(_heldBack, 0LL), std::max(_heldBack, 0LL));
    UpdateMoneyText();
}

// Pays nothing itself: it plays the icons for an amount added earlier and then releases that
// amount to the counter.
void CurrencyController::ShowCurrencyFlight(CurrencyType type, Vec2 viewportPosition, int count,
                                            int alreadyAdded) {
    if (type != currencyType) return;
    EnsureAmount();
    FlyViewportIcons(viewportPosition, count);
    ShowAfterFlight(alreadyAdded);
}

void CurrencyController::FlyViewportIcons(Vec2 viewPortPoint, int count) {
    if (!currencyPool) return;
    // The canvas draws over the screen, so a viewport point is that fraction of the screen.
    const Vec2 screen = viewPortPoint * Screen::Size();
    FlyIcons(ToFlightFrame(screen), count, Ease::InCubic, 0.4f);
}

void CurrencyController::AddCurrencyWorldPosition(Vec3 worldPosition, int count, int added) {
    _heldBack += Change(added);
    UpdateMoneyText();
    // _camera is empty when a gain is heard before Start.
    Camera* camera = _camera ? _camera.Get() : Camera::Main();
    if (currencyPool && camera) {
        const Vec3 screen = camera->WorldToScreenPoint(worldPosition);
        FlyIcons(ToFlightFrame({screen.x, screen.y}), count, Ease::InSine, 0.3f);
    }
    // Runs even when no pool or camera let icons fly, since the gain would otherwise stay held
    // back.
    ShowAfterFlight(added);
}

void CurrencyController::FlyIcons(const Vec3& start, int count, Ease moveEase, float endScale) {
    for (int i = 0; i < count; ++i) {
        GameObject* icon = currencyPool->GetObjectFromPool();
        // An empty pool only cuts the number of icons short; the amount was settled before.
        if (!icon) return;
        icon->transform.SetLocalPosition(start);
        const Vec2 scatter = Random::InsideUnitCircle() * moveData.spawnRange;
        // The callback below runs after this method has returned, so it keeps its own references
        // and checks that both objects still exist.
        Ref<ObjectPool> pool = currencyPool;
        Ref<GameObject> flying = icon;
        Sequence flight = tween::MakeSequence();
        // Icons leave one after another: the one with index 5 starts 0.05 seconds after the first.
        flight.SetTarget(*icon).SetDelay(float(i) * 0.01f);
        flight.Append(
            tween::LocalMove(icon->transform, start + Vec3(scatter, 0), moveData.spawnDuration)
                .SetEase(Ease::InOutSine));
        // The second leg begins once the scatter ends and goes to the local origin; the icon
        // returns to the pool only on arrival.
        flight.Append(tween::LocalMove(icon->transform, {0, 0, 0}, moveData.UIMoveDurtaion)
                          .SetEase(moveEase)
                          .OnComplete([pool, flying] {
                              if (pool && flying) pool->SendToPool(*flying, true);
                          }));
        // Scaling runs beside the sequence, not inside it, so its duration does not put off the
        // icon's return.
        tween::Scale(icon->transform, endScale, moveData.scaleDuration).SetEase(scaleEase);
    }
}

void CurrencyController::ShowAfterFlight(long long amount) {
    // One call releases the whole amount, however many icons fly. The lambda holds a bare this, so
    // the controller is named as the call's target.
    tween::DelayedCall(FlightTime(), [this, amount] { ShowHeldBack(amount); }).SetTarget(*this);
}

}  // namespace zorvik
