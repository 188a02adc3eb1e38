#pragma once
// One theme the player does not own yet, sold at a discount for one calendar day. The pick of the
// day is kept ("DailyDealDay": the day's number, "DailyDealTheme": the theme's id), so it stays
// the same all day, also after it was bought; a new day picks again among the themes still
// missing. Moving the clock only changes which theme is on offer, never what anything costs twice.

#include <cstdint>

#include "engine/core/clock.h"
#include "game/menu/theme_controller.h"

namespace zorvik {

class DailyDeal {
public:
    DailyDeal() = delete;

    static constexpr const char* DayKey = "DailyDealDay";
    static constexpr const char* ThemeKey = "DailyDealTheme";

    // The theme on offer on the day of `now`; null when the player owns every theme for sale.
    static const ThemeCatalog::Theme* Today(const ThemeController& themes, DateTime now);
    // The theme's price less `discountPercent`, rounded up to a whole coin or gem.
    static ThemeCatalog::Price DealPrice(const ThemeCatalog::Theme& theme, int discountPercent);
    // Time left until the next day's deal.
    static TimeSpan UntilNext(DateTime now);
    // Days since 1970-01-01 on the local calendar.
    static std::int64_t DayNumber(DateTime now);
};

}  // namespace zorvik
