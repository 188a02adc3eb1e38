#pragma once
// Where each currency's amount is kept: one preference-store key per currency, read and written
// only here and by the currency counters.

#include <array>
#include <string>
#include <string_view>

#include "game/util/enum_names.h"

namespace zorvik {

class CurrencySaveController {
public:
    enum class CurrencyType { Gold = 0, Gem = 1, LeaderboardPoint = 2, InGameCurrency = 3 };

    static constexpr std::string_view Gold = "GoldCurrency";
    static constexpr std::string_view Diamond = "DiamondCurrency";
    static constexpr std::string_view LeaderboardPoint = "LeaderboardPoint";

    // The key of a stored currency; the empty text for the in-game currency, which lasts one
    // launch only.
    static std::string GetKey(CurrencyType currencyType);
    static bool IsStored(CurrencyType currencyType) { return !GetKey(currencyType).empty(); }

    // The stored amount, or `startValue` while the key has never been written; always 0 for a
    // currency that is not stored.
    static int GetCurrentAmount(CurrencyType currencyType, int startValue);
    static void SetCurrencyAmount(CurrencyType currencyType, int amount);
    // Whether `amount` can be paid from what is stored; a key never written counts as 0 here.
    static bool HasCurrencyAmount(CurrencyType currencyType, int amount);
    // Add to or take from what is stored (an absent key counting as 0), without any check on what
    // is left. Totals stop at the ends of the 32-bit range instead of wrapping round.
    static void AddCurrencyAmount(CurrencyType currencyType, int amount);
    static void SpendCurrencyAmount(CurrencyType currencyType, int amount);

    // a + b, held at the ends of the int range.
    static int SaturatingAdd(int a, long long b);
};

template <>
struct EnumNames<CurrencySaveController::CurrencyType> {
    using CurrencyType = CurrencySaveController::CurrencyType;
    static constexpr std::array<EnumName<CurrencyType>, 4> entries{
        {{"Gold", CurrencyType::Gold},
         {"Gem", CurrencyType::Gem},
         {"LeaderboardPoint", CurrencyType::LeaderboardPoint},
         {"InGameCurrency", CurrencyType::InGameCurrency}}};
};

}  // namespace zorvik
