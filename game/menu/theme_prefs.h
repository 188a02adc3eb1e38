#pragma once
// What the player owns of the shop's themes and which of each kind they wear, in the preference
// store: "ThemeOwned" followed by a theme's id (1 when bought), and "SelectedBlocksTheme" and
// "SelectedShipTheme" holding an id. Free themes need no key to count as owned.

#include <string>
#include <string_view>

#include "game/menu/theme_catalog.h"

namespace zorvik {

class ThemePrefs {
public:
    ThemePrefs() = delete;

    static constexpr const char* OwnedPrefix = "ThemeOwned";
    static constexpr const char* SelectedBlocksTheme = "SelectedBlocksTheme";
    static constexpr const char* SelectedShipTheme = "SelectedShipTheme";

    static bool GetOwned(std::string_view id);
    static void SetOwned(std::string_view id);
    // The stored id, or the empty text when the player never chose.
    static std::string GetSelected(ThemeCatalog::Kind kind);
    static void SetSelected(ThemeCatalog::Kind kind, std::string_view id);
};

}  // namespace zorvik
