/*
 * Maps each currency to its store key and does the arithmetic on the stored amounts. Nothing is
 * cached: adding and spending read the store, compute a saturated total and write it back. An
 * empty key from GetKey marks a currency as not stored, which turns reads into 0 and writes into
 * nothing.
 */
#include "game/economy/currency_save_controller.h"

#include <algorithm>
#include <limits>

#include "engine/store/player_prefs.h"

namespace zorvik {

std::string CurrencySaveController::GetKey(CurrencyType currencyType) {
    switch (currencyType) {
        case CurrencyType::Gold:
            return std::string(Gold);
        case CurrencyType::Gem:
            // Saved gems are filed under this text, so changing it would make them read as never
            // written.
            return std::string(Diamond);
        case CurrencyType::LeaderboardPoint:
            return std::string(LeaderboardPoint);
        default:
            return {};
    }
}

int CurrencySaveController::GetCurrentAmount(CurrencyType currencyType, int startValue) {
    const std::string key = GetKey(currencyType);
    if (key.empty()) return 0;
    return PlayerPrefs::GetInt(key, startValue);
}

void CurrencySaveController::SetCurrencyAmount(CurrencyType currencyType, int amount) {
    const std::string key = GetKey(currencyType);
    // Nothing would ever read it back.
    if (key.empty()) return;
    PlayerPrefs::SetInt(key, amount);
}

bool CurrencySaveController::HasCurrencyAmount(CurrencyType currencyType, int amount) {
    // Widened before subtracting, as a negative stored amount less a large price could overflow an
    // int.
    return (long long)GetCurrentAmount(currencyType, 0) - amount >= 0;
}

void CurrencySaveController::AddCurrencyAmount(CurrencyType currencyType, int amount) {
    SetCurrencyAmount(currencyType, SaturatingAdd(GetCurrentAmount(currencyType, 0), amount));
}

void CurrencySaveController::SpendCurrencyAmount(CurrencyType currencyType, int amount) {
    // Widened before the sign is flipped, because the lowest int has no positive counterpart.
    SetCurrencyAmount(currencyType,
                      SaturatingAdd(GetCurrentAmount(currencyType, 0), -(long long)amount));
}

int CurrencySaveController::SaturatingAdd(int a, long long b) {
    // Summed in 64 bits first: 2147483647 + 1 becomes 2147483648, which the clamp brings back to
    // 2147483647.
    const long long sum = (long long)a + b;
    return int(std::clamp<long long>(sum, std::numeric_limits<int>::min(),
                                     std::numeric_limits<int>::max()));
}

}  // namespace zorvik
