#pragma once
// The authored daily missions (content/retention/daily_missions.json): the hours between two
// resets, the main reward for claiming every mission, and the missions in display order.

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/retention/daily_mission.h"
#include "game/util/content_errors.h"
#include "game/util/json_field.h"

namespace zorvik {

struct DailyMissionsData {
    // The popup has room for this many rows.
    static constexpr std::size_t kMaxMissions = 4;

    float hoursBetweenDailyMissionsResets = 20;
    DailyMission::MissionReward mainReward;
    std::vector<DailyMission> missions;

    // One to four missions, every target and reward above 0, a period above 0 hours.
    static std::optional<DailyMissionsData> Read(const nlohmann::json& document,
                                                 const std::string& file, ContentErrors& errors);
    static std::optional<DailyMissionsData> Load(const std::string& path, ContentErrors& errors,
                                                 const std::string& file = {});
};

bool ReadJson(const JsonField& field, DailyMission::MissionReward& out);
bool ReadJson(const JsonField& field, DailyMission& out);

}  // namespace zorvik
