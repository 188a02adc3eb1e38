/*
 * Relays currency changes from features to whoever subscribed, and answers questions about a
 * currency's amount, icon and flying-icon template. The static operations only raise events or ask
 * the store, so they work without a manager in the scene. The getters need an instance, because
 * they go through Find to its designer data, and each has a fallback for a currency without an
 * entry.
 */
#include "game/economy/currency_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/ui/sprite_atlas.h"

namespace zorvik {

void CurrencyManager::Awake() {
    instance = this;
}

const CurrencyDataContainer* CurrencyManager::Find(CurrencyType currencyType) const {
    const CurrencyDataContainer* entry = currencyData.Find(currencyType);
    // One bit per currency: Gem, value 1, gives 1 << 1 = 2. The mask keeps the shift below 32,
    // since shifting a 32-bit value further is undefined.
    const unsigned bit = 1u << (unsigned(currencyType) & 31u);
    if (!entry && !(_reportedMissing & bit)) {
        Log::Error("CurrencyManager has no data for ", NameOf(currencyType),
                   "; it starts at 0 and has no icon");
        // Mutable, so the const getters can record the report. Without it a getter called every
        // frame would fill the log.
        _reportedMissing |= bit;
    }
    return entry;
}

int CurrencyManager::GetCurrencyValue(CurrencyType currencyType) const {
    const CurrencyDataContainer* entry = Find(currencyType);
    // The start value counts only until a key is written: with 100 authored and 30 stored the
    // result is 30. A currency without a key gives 0 whatever is authored.
    return CurrencySaveController::GetCurrentAmount(currencyType, entry ? entry->startValue : 0);
}

const Sprite* CurrencyManager::GetCurrencyIcon(CurrencyType currencyType) const {
    const CurrencyDataContainer* entry = Find(currencyType);
    if (!entry || entry->icon.empty()) return nullptr;
    return SpriteAtlas::Default().Get(entry->icon);
}

Template<GameObject> CurrencyManager::GetCurrencyPrefab(CurrencyType currencyType) const {
    const CurrencyDataContainer* entry = Find(currencyType);
    return entry ? entry->currencyPrefab : Template<GameObject>();
}

void CurrencyManager::OnCurrencyEarned(CurrencyType currencyType, Vec2 viewportPosition,
                                       int animatedCurrencyCount, int earnedAmount) {
    CurrencyEarnedViewportPosition.Raise(currencyType, viewportPosition, animatedCurrencyCount,
                                         earnedAmount);
}

void CurrencyManager::OnCurrencyEarned(CurrencyType currencyType, Vec3 worldPosition,
                                       int animatedCurrencyCount, int earnedAmount) {
    CurrencyEarnedWorldPosition.Raise(currencyType, worldPosition, animatedCurrencyCount,
                                      earnedAmount);
}

void CurrencyManager::OnCurrencyEarned(CurrencyType currencyType, int earnedAmount) {
    CurrencyEarned.Raise(currencyType, earnedAmount);
}

void CurrencyManager::OnCurrencyFlown(CurrencyType currencyType, Vec2 viewportPosition,
                                      int animatedCurrencyCount, int alreadyEarnedAmount) {
    // Kept apart from the earned events, so a listener that adds what it hears does not count this
    // amount twice.
    CurrencyFlownViewportPosition.Raise(currencyType, viewportPosition, animatedCurrencyCount,
                                        alreadyEarnedAmount);
}

void CurrencyManager::OnCurrencySpent(CurrencyType currencyType, int spentAmount) {
    CurrencySpent.Raise(currencyType, spentAmount);
}

bool CurrencyManager::HasCurrencyValue(CurrencyType currencyType, int currencyAmount) {
    return CurrencySaveController::HasCurrencyAmount(currencyType, currencyAmount);
}

int CurrencyManager::RewardIconCount(int amount) {
    // Whole-number division: 10 gives 3, raised to 5; 50 gives 16; 200 gives 66, cut to 30. Zero
    // and negative amounts also give 5.
    return std::clamp(amount / 3, 5, 30);
}

}  // namespace zorvik
