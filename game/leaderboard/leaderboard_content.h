#pragma once
// The leaderboard's authored tables, read from content/leaderboard/: the opponents' names and
// pictures, the rank system's tuning, the table's shape, the profile's name limit
// (leaderboard.json) and the league ladder (leagues.json). Pictures are named by their art file in
// content/art/, which must exist; a bad file gives clear errors and is refused.

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/math.h"
#include "game/leaderboard/leaderboard_data.h"
#include "game/leaderboard/league_system.h"
#include "game/util/content_errors.h"

namespace zorvik {

struct LeaderboardContent {
    struct Pictures {
        std::vector<std::string> countryFlags;
        std::vector<std::string> playerIcons;
        std::vector<std::string> playerFakeIcons;
        std::vector<std::string> rankIcons;
    };
    struct League {
        std::string leagueIcon;
        std::string leagueName;
    };

    Pictures pictures;
    std::vector<std::string> names;
    int playerStartRank = 100;
    Int2 scoreIncrease{20, 60};
    Int2 rankIncrease{5, 20};
    int rows = 8;
    int playerIndex = 3;
    // Characters (not bytes) a profile name may have; opponents' names keep to it too.
    int nameCharacterLimit = 16;
    std::vector<League> leagues;

    // Reads both files of `contentDir`; nothing, with the problems in `errors`, if either is bad.
    static std::optional<LeaderboardContent> Load(const std::string& contentDir,
                                                  ContentErrors& errors);
    // One document of each file, its pictures checked against `artDir`: the board
    // (leaderboard.json) and the league ladder (leagues.json, kept in `out.leagues`).
    static std::optional<LeaderboardContent> ReadBoard(const nlohmann::json& document,
                                                       const std::string& file,
                                                       ContentErrors& errors,
                                                       const std::string& artDir);
    static bool ReadLeagues(const nlohmann::json& document, const std::string& file,
                            ContentErrors& errors, const std::string& artDir,
                            LeaderboardContent& out);

    // The pictures from the icon atlas (null where it lacks one).
    LeaderboardData Data() const;
    std::vector<LeagueSystem::LeagueData> Leagues() const;
};

}  // namespace zorvik
