/*
 * Reads and writes the feature switches through one table, kSwitches, which ties each JSON name to
 * its member. ReadGameSettings turns a document into settings or nothing, and LoadGameSettings
 * adds the file access and the fallback. A new switch needs a row in the table and its name in the
 * list ReadJson expects.
 */
#include "game/core/game_settings.h"

#include <utility>

namespace zorvik {

namespace {

// Each switch by its authored name, in the order the handler applies them.
constexpr std::pair<const char*, bool GameSettings::*> kSwitches[] = {
    {"isLeaderboardActive", &GameSettings::isLeaderboardActive},
    {"isNotificationActive", &GameSettings::isNotificationActive},
    {"isWheelOfFortuneActive", &GameSettings::isWheelOfFortuneActive},
    {"isDailyRewardActive", &GameSettings::isDailyRewardActive},
    {"isLoginRewardActive", &GameSettings::isLoginRewardActive},
    {"isGemActive", &GameSettings::isGemActive},
    {"isRatingActive", &GameSettings::isRatingActive},
    {"isLocalizationActive", &GameSettings::isLocalizationActive},
    {"isAudioServiceActive", &GameSettings::isAudioServiceActive},
    {"isBottomMenuActive", &GameSettings::isBottomMenuActive},
};

}  // namespace

bool ReadJson(const JsonField& field, GameSettings& out) {
    if (!field.ExpectObject({"isLeaderboardActive", "isNotificationActive",
                             "isWheelOfFortuneActive", "isDailyRewardActive", "isLoginRewardActive",
                             "isGemActive", "isRatingActive", "isLocalizationActive",
                             "isAudioServiceActive", "isBottomMenuActive"}))
        return false;
    // Filled apart from the result, so a failed read leaves `out` as it was.
    GameSettings read;
    bool ok = true;
    // The read stands before `&& ok`, so one bad switch does not stop the others from being read:
    // with the first and the third wrong, both are still tried.
    for (const auto& [name, member] : kSwitches) ok = field.Read(name, read.*member) && ok;
    if (ok) out = read;
    return ok;
}

void WriteJson(nlohmann::json& out, const GameSettings& value) {
    // Starts from an empty object, so nothing that `out` held before is left among the switches.
    out = nlohmann::json::object();
    for (const auto& [name, member] : kSwitches) out[name] = value.*member;
}

std::optional<GameSettings> ReadGameSettings(const nlohmann::json& document,
                                             const std::string& file, ContentErrors& errors) {
    GameSettings settings;
    if (!JsonField(document, file, errors).Read(settings)) return std::nullopt;
    return settings;
}

GameSettings LoadGameSettings(const std::string& path, ContentErrors& errors,
                              const std::string& file) {
    // The fallback is a default GameSettings, in which each switch is true.
    return LoadContentFile(path, errors, file, &ReadGameSettings).value_or(GameSettings{});
}

}  // namespace zorvik
