/*
 * Turns the authored JSON into missions and rewards, checking it on the way. Load hands Read to
 * the content loader; Read checks the root object and reaches the two ReadJson overloads through
 * the fields it reads. A failure anywhere makes the whole result empty, so a caller never gets a
 * half-read set.
 */
#include "game/retention/daily_missions_data.h"

#include "game/retention/retention_fields.h"

namespace zorvik {

bool ReadJson(const JsonField& field, DailyMission::MissionReward& out) {
    if (!field.ExpectObject({"amount", "type", "sprite"})) return false;
    DailyMission::MissionReward read;
    bool ok = retention::ReadPositive(field, "amount", read.amount);
    // The read stands before "&& ok" on purpose: the other way round, one bad field would keep the
    // later ones from being tried, and their errors would show only on the next attempt.
    ok = field.Read("type", read.type) && ok;
    ok = field.ReadOptional("sprite", read.sprite) && ok;
    // Handed over only when every field was good; otherwise the caller's value stays as it was.
    if (ok) out = std::move(read);
    return ok;
}

bool ReadJson(const JsonField& field, DailyMission& out) {
    if (!field.ExpectObject(
            {"missionType", "title", "preDescription", "amount", "postDescription", "reward"}))
        return false;
    DailyMission read;
    bool ok = field.Read("missionType", read.missionType);
    ok = field.Read("title", read.title) && ok;
    ok = field.ReadOptional("preDescription", read.preDescription) && ok;
    ok = retention::ReadPositive(field, "amount", read.amount) && ok;
    ok = field.ReadOptional("postDescription", read.postDescription) && ok;
    // Goes through the overload for rewards above, so the limits on a mission's reward are those
    // of the main reward.
    ok = field.Read("reward", read.reward) && ok;
    if (ok) out = std::move(read);
    return ok;
}

std::optional<DailyMissionsData> DailyMissionsData::Read(const nlohmann::json& document,
                                                         const std::string& file,
                                                         ContentErrors& errors) {
    const JsonField root(document, file, errors);
    if (!root.ExpectObject({"hoursBetweenDailyMissionsResets", "mainReward", "missions"}))
        return std::nullopt;
    DailyMissionsData data;
    bool ok = retention::ReadPositive(root, "hoursBetweenDailyMissionsResets",
                                      data.hoursBetweenDailyMissionsResets);
    ok = root.Read("mainReward", data.mainReward) && ok;
    ok = root.Read("missions", data.missions) && ok;
    // The count is checked only if everything before was read, so that a list that failed to read
    // is not also reported as empty. Five missions give "needs 1 to 4 missions, found 5".
    if (ok && (data.missions.empty() || data.missions.size() > kMaxMissions)) {
        root["missions"].Error("needs 1 to " + std::to_string(kMaxMissions) + " missions, found " +
                               std::to_string(data.missions.size()));
        ok = false;
    }
    if (!ok) return std::nullopt;
    return data;
}

std::optional<DailyMissionsData> DailyMissionsData::Load(const std::string& path,
                                                         ContentErrors& errors,
                                                         const std::string& file) {
    return LoadContentFile(path, errors, file, &DailyMissionsData::Read);
}

}  // namespace zorvik
