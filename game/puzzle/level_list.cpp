/*
 * Turns the level list and the stage files it names into levels ready to play. Load and Parse
 * differ only in where the text comes from; both hand the parsed document to Read, which checks
 * each entry, loads its stages and collects messages instead of stopping at the first broken
 * level. The lists levels, stageNames and listIndex grow together, and only for a level whose
 * stages all loaded, so one index fits all three. Numbered then uses listIndex to put the loaded
 * levels back at their listed places.
 */
#include "game/puzzle/level_list.h"

#include <map>

#include "game/puzzle/stage_file.h"
#include "game/util/json_field.h"

namespace zorvik {

namespace {

using Json = nlohmann::json;

// Reads the stage names of one entry of "levels"; false (with an error) when the entry is broken.
bool ReadStageNames(const Json& entry, const std::string& file, const std::string& path,
                    std::vector<std::string>& names, ContentErrors& problems) {
    // The presence check has to come before the lookup: operator[] on a const Json must not be
    // given a key that is missing.
    if (!entry.is_object() || !entry.contains("stages") || !entry["stages"].is_array()) {
        problems.AddError(file, path + ".stages", "must be a list of stage names");
        return false;
    }
    // One unknown key refuses the whole level, so a misspelt field cannot pass unnoticed.
    for (const auto& [key, value] : entry.items()) {
        if (key == "stages") continue;
        problems.AddError(file, path + "." + key, "unknown field");
        return false;
    }
    const Json& stages = entry["stages"];
    if (stages.empty()) {
        problems.AddError(file, path + ".stages", "a level needs at least one stage");
        return false;
    }
    for (std::size_t s = 0; s < stages.size(); ++s) {
        const std::string stagePath = path + ".stages[" + std::to_string(s) + "]";
        // The type is tested first because get<std::string>() throws on a value that is not a
        // string. On a refusal, names may already hold the earlier stages; Read drops them
        // together with the entry.
        if (!stages[s].is_string() || !LevelList::IsValidStageName(stages[s].get<std::string>())) {
            problems.AddError(file, stagePath,
                              "must be a stage name of lower-case letters, digits, '_' or '-'");
            return false;
        }
        names.push_back(stages[s].get<std::string>());
    }
    return true;
}

// Appends to what is already there, errors and warnings each in their own order.
void Merge(ContentErrors& into, const ContentErrors& from) {
    for (const auto& e : from.Errors()) into.AddError(e.file, e.path, e.message);
    for (const auto& w : from.Warnings()) into.AddWarning(w.file, w.path, w.message);
}

}  // namespace

// Accepts 1 to 64 characters from plain ASCII ranges, whatever the locale. "dock-2" passes; "Dock"
// and "../x" do not, since capitals, dots and slashes are outside the set.
bool LevelList::IsValidStageName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-'))
            return false;
    return true;
}

// Joins the path without checking the name; Read passes only names that ReadStageNames has
// accepted.
std::filesystem::path LevelList::StagePath(const std::filesystem::path& contentDir,
                                           const std::string& name) {
    return contentDir / "levels" / (name + ".json");
}

// With three listed levels and the second one broken, listIndex is {0, 2}: places 0 and 2 are
// filled and place 1 keeps an empty stage list. Read takes the indices and listedCount from the
// same array, so each index fits.
std::vector<GridLevelController::LevelData> LevelList::Result::Numbered() const {
    std::vector<GridLevelController::LevelData> numbered(static_cast<std::size_t>(listedCount));
    for (std::size_t l = 0; l < levels.size(); ++l) numbered[std::size_t(listIndex[l])] = levels[l];
    return numbered;
}

LevelList::Result LevelList::Load(const std::filesystem::path& contentDir, bool log) {
    const std::string file = (contentDir / "levels.json").string();
    ContentErrors problems;
    const std::optional<Json> root = LoadJsonFile(file, problems);
    Result result = root ? Read(*root, contentDir, file) : Result{};
    // When the document could not be read, Read never ran, so the reasons are moved into the empty
    // result here.
    if (!root) result.problems = std::move(problems);
    if (log) result.problems.Log();
    return result;
}

LevelList::Result LevelList::Parse(std::string_view text, const std::filesystem::path& contentDir,
                                   const std::string& file) {
    ContentErrors problems;
    const std::optional<Json> root = ParseJson(text, file, problems);
    if (!root) {
        Result result;
        result.problems = std::move(problems);
        return result;
    }
    return Read(*root, contentDir, file);
}

LevelList::Result LevelList::Read(const nlohmann::json& document,
                                  const std::filesystem::path& contentDir,
                                  const std::string& file) {
    Result result;
    if (!document.is_object() || !document.contains("levels") || !document["levels"].is_array()) {
        result.problems.AddError(file, "levels", "must be a list of levels");
    } else {
        std::map<std::string, StageFile::Result> stages;  // a stage shared by levels is read once
        const Json& levels = document["levels"];
        // Counted before any entry is checked, so broken levels keep their place in the numbering.
        result.listedCount = int(levels.size());
        for (std::size_t i = 0; i < levels.size(); ++i) {
            const std::string path = "levels[" + std::to_string(i) + "]";
            std::vector<std::string> names;
            if (!ReadStageNames(levels[i], file, path, names, result.problems)) continue;
            // Recorded before the files are opened, so unreadable stages are included; a stage
            // named twice appears twice.
            result.namedStages.insert(result.namedStages.end(), names.begin(), names.end());
            GridLevelController::LevelData level;
            bool ok = true;
            for (const std::string& name : names) {
                auto found = stages.find(name);
                if (found == stages.end()) {
                    found =
                        stages.emplace(name, StageFile::Load(StagePath(contentDir, name))).first;
                    // Merged only on the first load, so a broken stage shared by several levels
                    // reports its errors once, while each of those levels still gets its own
                    // warning below.
                    Merge(result.problems, found->second.problems);
                }
                // The loop goes on after a broken stage, so that one run reports the problems of
                // all the level's stages.
                if (!found->second.Ok())
                    ok = false;
                else
                    level.stages.push_back(found->second.data);
            }
            if (!ok) {
                result.problems.AddWarning(file, path, "is left out: a stage of it is broken");
                continue;
            }
            if (level.stages.size() > 3)
                result.problems.AddWarning(file, path,
                                           "has more than three stages; the display shows three");
            result.levels.push_back(std::move(level));
            result.stageNames.push_back(std::move(names));
            // Keeps the place in the file, not in levels: the two part ways after the first level
            // left out.
            result.listIndex.push_back(int(i));
        }
    }
    return result;
}

}  // namespace zorvik
