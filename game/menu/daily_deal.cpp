#include "game/menu/daily_deal.h"

#include <algorithm>
#include <vector>

#include "engine/core/random.h"
#include "engine/store/player_prefs.h"

namespace zorvik {

namespace {

constexpr std::int64_t kDayMs = 86400000;

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

}  // namespace

std::int64_t DailyDeal::DayNumber(DateTime now) {
    return FloorDiv(now.UnixMilliseconds(), kDayMs);
}

TimeSpan DailyDeal::UntilNext(DateTime now) {
    const std::int64_t next = (DayNumber(now) + 1) * kDayMs;
    return TimeSpan::FromMilliseconds(next - now.UnixMilliseconds());
}

ThemeCatalog::Price DailyDeal::DealPrice(const ThemeCatalog::Theme& theme, int discountPercent) {
    const long long kept = 100 - std::clamp(discountPercent, 0, 100);
    ThemeCatalog::Price price = theme.price;
    price.amount = int((price.amount * kept + 99) / 100);
    return price;
}

const ThemeCatalog::Theme* DailyDeal::Today(const ThemeController& themes, DateTime now) {
    // The day is kept as text: a day number does not fit the store's int everywhere on the range
    // a wrong clock can give.
    const std::string day = std::to_string(DayNumber(now));
    if (PlayerPrefs::GetString(DayKey) == day) {
        const std::string keptId = PlayerPrefs::GetString(ThemeKey);
        // Nothing was left to offer when the day began.
        if (keptId.empty()) return nullptr;
        const ThemeCatalog::Theme* kept = themes.catalog.Find(keptId);
        if (kept && !kept->IsFree()) return kept;
    }
    std::vector<const ThemeCatalog::Theme*> missing;
    for (const ThemeCatalog::Theme& theme : themes.catalog.themes)
        if (!themes.IsOwned(theme)) missing.push_back(&theme);
    const ThemeCatalog::Theme* pick =
        missing.empty() ? nullptr : missing[std::size_t(Random::Range(0, int(missing.size())))];
    PlayerPrefs::SetString(DayKey, day);
    PlayerPrefs::SetString(ThemeKey, pick ? pick->id : std::string());
    return pick;
}

}  // namespace zorvik
