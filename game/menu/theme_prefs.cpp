/*
 * Turns a theme's id or kind into a key and reads or writes it in PlayerPrefs, with no check
 * against the catalog.
 */
#include "game/menu/theme_prefs.h"

#include "engine/store/player_prefs.h"

namespace zorvik {

namespace {

std::string OwnedKey(std::string_view id) {
    return std::string(ThemePrefs::OwnedPrefix) + std::string(id);
}

const char* SelectedKey(ThemeCatalog::Kind kind) {
    return kind == ThemeCatalog::Kind::Blocks ? ThemePrefs::SelectedBlocksTheme
                                              : ThemePrefs::SelectedShipTheme;
}

}  // namespace

// A missing key reads as 0, and a number other than 1 also counts as not owned.
bool ThemePrefs::GetOwned(std::string_view id) {
    return PlayerPrefs::GetInt(OwnedKey(id), 0) == 1;
}

void ThemePrefs::SetOwned(std::string_view id) {
    PlayerPrefs::SetInt(OwnedKey(id), 1);
}

std::string ThemePrefs::GetSelected(ThemeCatalog::Kind kind) {
    return PlayerPrefs::GetString(SelectedKey(kind));
}

void ThemePrefs::SetSelected(ThemeCatalog::Kind kind, std::string_view id) {
    PlayerPrefs::SetString(SelectedKey(kind), id);
}

}  // namespace zorvik
