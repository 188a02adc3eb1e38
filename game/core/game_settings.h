#pragma once
// The feature switches of a build, authored in content/game_settings.json. A switch that is off
// takes its feature's objects out of the scene at start (GameSettingsHandler); nothing can be
// switched while the game runs.

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "game/util/content_errors.h"
#include "game/util/json_field.h"

namespace zorvik {

struct GameSettings {
    bool isLeaderboardActive = true;
    bool isNotificationActive = true;
    bool isWheelOfFortuneActive = true;
    bool isDailyRewardActive = true;
    bool isLoginRewardActive = true;
    bool isGemActive = true;
    bool isRatingActive = true;
    bool isLocalizationActive = true;
    bool isAudioServiceActive = true;
    bool isBottomMenuActive = true;

    friend bool operator==(const GameSettings&, const GameSettings&) = default;
};

// Every switch must be given as true or false; an unknown name is an error, so that a misspelt
// switch is not silently left on.
bool ReadJson(const JsonField& field, GameSettings& out);
void WriteJson(nlohmann::json& out, const GameSettings& value);

std::optional<GameSettings> ReadGameSettings(const nlohmann::json& document,
                                             const std::string& file, ContentErrors& errors);
// The switches of the file; when it cannot be used its problems are recorded in `errors` and the
// build runs with every feature on.
GameSettings LoadGameSettings(const std::string& path, ContentErrors& errors,
                              const std::string& file = {});

}  // namespace zorvik
