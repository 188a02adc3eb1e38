#pragma once
// The bonus run as a designer tunes it: how often it is offered, what it pays, its road levels
// and their order, the scenes it is dressed in, and the runner's pace.

#include <optional>
#include <string>
#include <vector>

#include "game/runtimes/level_data.h"
#include "game/util/content_errors.h"

namespace zorvik {

struct BonusRunData {
    struct Runner {
        float moveSpeed = 9;
        float horizontalSpeed = 6;
        float startDistance = 3;
    };

    // A run is offered after every this many won levels.
    int everyWonLevels = 5;
    int goldPerCoin = 2;
    // Paid for reaching the finish, on top of the coins.
    int finishGold = 25;
    float countdownSeconds = 3;
    std::string levelOrder;
    bool isRandomActive = true;
    std::vector<LevelData> levels;
    // Names of the scenes the runs are dressed in, in play order.
    std::vector<std::string> scenes;
    Runner runner;

    // The gold a finished run with `coins` picked up pays.
    int Reward(int coins) const { return finishGold + coins * goldPerCoin; }

    static std::optional<BonusRunData> Load(const std::string& path, ContentErrors& errors,
                                            const std::string& file = "bonus_run.json");
    static std::optional<BonusRunData> Read(const nlohmann::json& document, const std::string& file,
                                            ContentErrors& errors);
};

}  // namespace zorvik
