/*
 * Turns the JSON of the bonus run into a BonusRunData, or into nothing with the reasons in the
 * error list. Load passes Read on as the parser for the file's content. Read checks the member
 * names, collects the plain fields, then takes the road levels out of the same document through
 * ReadLevelDataList. One bad field rejects the whole document, but reading goes on past it.
 */
#include "game/runtimes/bonus_run_data.h"

#include "game/util/json_field.h"

namespace zorvik {

namespace {

bool ReadRunner(const JsonField& field, BonusRunData::Runner& out) {
    if (!field.ExpectObject({"moveSpeed", "horizontalSpeed", "startDistance"})) return false;
    // The chain stops at the first member that fails, and the speed is judged once all three are
    // read, so a failed read gets no second message about its range.
    const bool ok = field.ReadOptional("moveSpeed", out.moveSpeed) &&
                    field.ReadOptional("horizontalSpeed", out.horizontalSpeed) &&
                    field.ReadOptional("startDistance", out.startDistance);
    if (ok && out.moveSpeed <= 0) field.Member("moveSpeed").Error("must be above 0");
    return ok && out.moveSpeed > 0;
}

// A number that must be at least `least`.
bool ReadAtLeast(const JsonField& root, std::string_view name, int least, int& out) {
    if (!root.ReadOptional(name, out)) return false;
    if (out >= least) return true;
    root.Member(name).Error("must be at least " + std::to_string(least));
    return false;
}

}  // namespace

std::optional<BonusRunData> BonusRunData::Read(const nlohmann::json& document,
                                               const std::string& file, ContentErrors& errors) {
    const JsonField root(document, file, errors);
    if (!root.ExpectObject({"everyWonLevels", "goldPerCoin", "finishGold", "countdownSeconds",
                            "levelOrder", "isRandomActive", "levels", "scenes", "runner"}))
        return std::nullopt;
    BonusRunData data;
    bool ok = ReadAtLeast(root, "everyWonLevels", 1, data.everyWonLevels);
    // The read stands left of `&& ok` so that it runs even after an earlier failure. With the
    // operands swapped, one bad field would hide the errors of those below it.
    ok = ReadAtLeast(root, "goldPerCoin", 0, data.goldPerCoin) && ok;
    ok = ReadAtLeast(root, "finishGold", 0, data.finishGold) && ok;
    ok = root.ReadOptional("countdownSeconds", data.countdownSeconds) && ok;
    ok = root.Read("levelOrder", data.levelOrder) && ok;
    ok = root.ReadOptional("isRandomActive", data.isRandomActive) && ok;
    ok = root.Read("scenes", data.scenes) && ok;
    ok = root.ReadOptionalWith("runner", data.runner, ReadRunner) && ok;
    std::optional<std::vector<LevelData>> levels = ReadLevelDataList(document, file, errors);
    if (levels) data.levels = std::move(*levels);
    ok = levels.has_value() && ok;
    // A failed read leaves its list empty too, so emptiness is reported just when all reads
    // succeeded; otherwise a malformed list would also be called empty.
    if (ok && data.levels.empty()) root.Member("levels").Error("lists no level");
    if (ok && data.scenes.empty()) root.Member("scenes").Error("lists no scene");
    if (!ok || data.levels.empty() || data.scenes.empty()) return std::nullopt;
    return data;
}

std::optional<BonusRunData> BonusRunData::Load(const std::string& path, ContentErrors& errors,
                                               const std::string& file) {
    return LoadContentFile(path, errors, file, &BonusRunData::Read);
}

}  // namespace zorvik
