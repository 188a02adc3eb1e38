#pragma once
// The broadcast point for currency changes. Features that award or charge currency call one of the
// static operations; the currency counters listen, animate and keep the amounts. The manager also
// holds each currency's designer data. It never writes an amount itself.

#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/template.h"
#include "engine/math/math.h"
#include "game/economy/currency_data.h"
#include "game/economy/currency_save_controller.h"

namespace zorvik {

struct Sprite;

class CurrencyManager : public Component {
public:
    using CurrencyType = CurrencySaveController::CurrencyType;

    // The manager of the scene, set when it is created (a later one takes over); null once gone.
    static inline Ref<CurrencyManager> instance;

    // Per-currency data; every currency that a counter shows or a feature reads needs an entry.
    CurrencyData currencyData;

    // Currency earned, with icons flying from a viewport point (0..1 across the screen).
    static inline Event<CurrencyType, Vec2, int, int> CurrencyEarnedViewportPosition;
    // Currency earned, with icons flying from a point of the 3D scene.
    static inline Event<CurrencyType, Vec3, int, int> CurrencyEarnedWorldPosition;
    // Icons flying from a viewport point for currency that was added already: the counter shows
    // it arrive, the store has it.
    static inline Event<CurrencyType, Vec2, int, int> CurrencyFlownViewportPosition;
    // Currency earned without icons.
    static inline Event<CurrencyType, int> CurrencyEarned;
    static inline Event<CurrencyType, int> CurrencySpent;

    // The stored amount, or the authored start value while none is stored.
    int GetCurrencyValue(CurrencyType currencyType) const;
    // The counter's icon from the game's sprite atlas; null without one.
    const Sprite* GetCurrencyIcon(CurrencyType currencyType) const;
    Template<GameObject> GetCurrencyPrefab(CurrencyType currencyType) const;

    static void OnCurrencyEarned(CurrencyType currencyType, Vec2 viewportPosition,
                                 int animatedCurrencyCount, int earnedAmount);
    static void OnCurrencyEarned(CurrencyType currencyType, Vec3 worldPosition,
                                 int animatedCurrencyCount, int earnedAmount);
    static void OnCurrencyEarned(CurrencyType currencyType, int earnedAmount);
    static void OnCurrencyFlown(CurrencyType currencyType, Vec2 viewportPosition,
                                int animatedCurrencyCount, int alreadyEarnedAmount);
    static void OnCurrencySpent(CurrencyType currencyType, int spentAmount);
    // Whether the stored amount covers `currencyAmount` (a key never written counts as 0).
    static bool HasCurrencyValue(CurrencyType currencyType, int currencyAmount);

    // Icons flown for a reward: a third of the amount, at least 5 and at most 30.
    static int RewardIconCount(int amount);

protected:
    void Awake() override;

private:
    // A currency without data is an authoring slip: said once, then treated as empty.
    const CurrencyDataContainer* Find(CurrencyType currencyType) const;

    mutable unsigned _reportedMissing = 0;
};

}  // namespace zorvik
