#pragma once
// The on-screen amount of one currency, and the keeper of that amount: it hears the currency
// manager's events, adds every reward and writes the new total to the store at once, in the frame
// it is earned, and flies a burst of icons from where the reward happened into its own icon. The
// number it shows holds a flying reward back until the burst arrives: the flight only shows what
// is already saved, so leaving the game mid-flight loses nothing. Spending is taken off at once.

#include <functional>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"
#include "engine/tween/ease.h"
#include "game/economy/currency_save_controller.h"
#include "game/economy/move_data.h"

namespace zorvik {

class Camera;
class Canvas;
class Image;
class ObjectPool;
class RectTransform;
class Text;

class CurrencyController : public Component {
public:
    using CurrencyType = CurrencySaveController::CurrencyType;

    Ref<Text> currencyText;
    // Supplies the flying icons. Its object's rectangle is the frame of the flight and its origin
    // is where the icons land; its poolParent is expected to be that same rectangle.
    Ref<ObjectPool> currencyPool;
    // Shape of the icons' shrink over normalised time.
    std::function<float(float)> scaleEase = [](float t) { return t; };
    Ref<Image> currencyIcon;
    MoveData moveData;
    CurrencyType currencyType = CurrencyType::Gold;

    // A counter stored a gain (its currency, the amount added): what the player earned, from
    // whichever feature, for those that count it.
    static inline Event<CurrencyType, int> OnCurrencyAdded;

    // Reads the amount, shows it, and takes the currency's icon and flying-icon template.
    void Init();
    void UpdateMoneyText();
    void AddCurrencyNoAnim(CurrencyType currencyType, int earnedAmount);
    // Adds at once (negative takes off), stores the total and shows it.
    void AddCurrencyNoAnim(int amount);
    void SpendCurrency(CurrencyType currencyType, int spentAmount);
    void AddCurrency(CurrencyType currencyType, Vec2 viewportPosition, int animatedCurrencyCount,
                     int earnedAmount);
    void AddCurrency(CurrencyType currencyType, Vec3 worldPosition, int animatedCurrencyCount,
                     int earnedAmount);
    // `added` is added and stored at once; `count` icons fly from the point into the counter, which
    // shows the new total when the flight's fixed time (scatter plus move) is over, in game time.
    void AddCurrencyViewPortPoint(Vec2 viewPortPoint, int count, int added);
    void AddCurrencyWorldPosition(Vec3 worldPosition, int count, int added);
    // Adds and stores `amount` at once but leaves it off the number shown until ShowHeldBack or
    // a flight of it: a won level pays in the frame it is won, and its screen shows it come in.
    void AddCurrencyShownLater(int amount);
    // Shows up to `amount` of what is held back.
    void ShowHeldBack(long long amount);
    void ShowAllHeldBack() { ShowHeldBack(_heldBack); }
    // The flight alone, for `alreadyAdded` that was added earlier and held back: it shows when the
    // icons land.
    void ShowCurrencyFlight(CurrencyType currencyType, Vec2 viewportPosition,
                            int animatedCurrencyCount, int alreadyAdded);

    // The amount in memory, which is what the counter stores.
    int CurrencyAmount();
    // What the counter shows: the amount without what is held back for a flight or a screen.
    long long ShownAmount() const { return _currencyAmount - _heldBack; }
    // Seconds from an earn event to the moment its amount is added.
    float FlightTime() const { return moveData.spawnDuration + moveData.UIMoveDurtaion; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // The amount is read once; a change heard before the first frame must not start from zero.
    void EnsureAmount();
    // The currency's icon on the counter and its flying-icon template in the pool.
    void TakeCurrencyLook();
    // Adds `delta` to the amount (held at the ends of the int range), stores and shows it; gives
    // what was added in the end.
    long long Change(long long delta);
    // The camera that renders the game scene: the camera brain's output, else the main camera.
    static Camera* GameCamera();
    // `screenPoint` in pixels, into the flight's frame.
    Vec3 ToFlightFrame(const Vec2& screenPoint) const;
    void FlyIcons(const Vec3& start, int count, Ease moveEase, float endScale);
    void FlyViewportIcons(Vec2 viewPortPoint, int count);
    // Shows `amount` of what is held back when a flight that starts now lands.
    void ShowAfterFlight(long long amount);

    Canvas* _canvas = nullptr;
    Ref<Camera> _camera;
    int _currencyAmount = 0;
    long long _heldBack = 0;
    bool _amountRead = false;
    RectTransform* _rectTransform = nullptr;
};

}  // namespace zorvik
