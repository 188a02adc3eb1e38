/*
 * Builds the stage table from text in two steps: Parse turns the text into JSON, and Read turns
 * the JSON into entries, so a caller that already holds a document can start at Read. The result
 * is all or nothing.
 */
#include "game/runtimes/game_info.h"

#include "game/util/json_field.h"

namespace zorvik {

namespace {

bool ReadStageInfo(const JsonField& field, GameInfo::StageInfo& out) {
    if (!field.ExpectObject({"id", "name"})) return false;
    // Both members are read before either is judged, so an entry with two faults reports both.
    // Emptiness is reported for a member that was read, not for one that failed.
    const bool id = field.Read("id", out.id);
    const bool name = field.Read("name", out.name);
    if (id && out.id.empty()) field.Member("id").Error("is empty");
    if (name && out.name.empty()) field.Member("name").Error("is empty");
    return id && name && !out.id.empty() && !out.name.empty();
}

}  // namespace

std::optional<GameInfo> GameInfo::Parse(const std::string& text, ContentErrors& errors,
                                        const std::string& file) {
    std::optional<nlohmann::json> json = ParseJson(text, file, errors);
    if (!json) return std::nullopt;
    return Read(*json, errors, file);
}

std::optional<GameInfo> GameInfo::Read(const nlohmann::json& document, ContentErrors& errors,
                                       const std::string& file) {
    const JsonField root(document, file, errors);
    if (!root.ExpectObject({"stageInfos"})) return std::nullopt;
    const JsonField list = root.Member("stageInfos");
    if (!list.Exists()) {
        list.Error("is missing");
        return std::nullopt;
    }
    if (!list.ExpectArray()) return std::nullopt;
    GameInfo info;
    bool ok = true;
    for (std::size_t i = 0; i < list.Size(); ++i) {
        StageInfo entry;
        // A bad entry does not end the loop: if entries 0 and 2 of three are bad, both are
        // reported and no table is returned.
        if (ReadStageInfo(list.Element(i), entry)) {
            info.stageInfos.push_back(std::move(entry));
        } else {
            ok = false;
        }
    }
    if (!ok) return std::nullopt;
    return info;
}

}  // namespace zorvik
