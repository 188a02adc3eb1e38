/*
 * Reads the upgrade table from JSON and checks it before handing it over. LoadUpgradeData gives
 * ReadUpgradeData to the shared file loader; ReadUpgradeData reads the dictionary, whose entries
 * go through ReadJson, then checks the keys and copies them into the infos. A failed check is
 * reported as an error and the result is nullopt, so the caller does not get a half-read table.
 */
#include "game/menu/upgrade_data.h"

#include "engine/ui/utf8.h"
#include "game/util/number_text.h"

namespace zorvik {

namespace {

// Counts characters, not bytes, so a three-byte sign such as the euro passes while an empty or
// two-letter text fails. An absent member keeps the default already in out.
bool ReadCharacter(const JsonField& field, std::string_view member, std::string& out) {
    std::string read = out;
    if (!field.ReadOptional(member, read)) return false;
    if (utf8::Length(read) != 1) {
        field.Member(member).Error("must be one character, found \"" + read + "\"");
        return false;
    }
    out = std::move(read);
    return true;
}

}  // namespace

std::string UpgradeData::UpgradeInfo::PrintValue(float value) const {
    return prefix + NumberText::General(value) + postfix;
}

void UpgradeData::SetUpgradeTypes() {
    for (std::size_t i = 0; i < upgradeInfos.keyData.size() && i < upgradeInfos.valueData.size();
         ++i)
        upgradeInfos.valueData[i].upgradeType = upgradeInfos.keyData[i];
    // The loop's info is read-only, so the entry is looked up again to write to it.
    for (const auto& [type, info] : upgradeInfos) upgradeInfos.Find(type)->upgradeType = type;
}

bool ReadJson(const JsonField& field, UpgradeData::UpgradeInfo& out) {
    if (!field.ExpectObject({"name", "description", "prefix", "postfix", "startValue",
                             "increaseRate", "id", "icon"}))
        return false;
    UpgradeData::UpgradeInfo read;
    bool ok = field.Read("name", read.name);
    // The read stands before ok so that it runs even after a failure, and one load reports all the
    // bad members.
    ok = field.Read("description", read.description) && ok;
    ok = ReadCharacter(field, "prefix", read.prefix) && ok;
    ok = ReadCharacter(field, "postfix", read.postfix) && ok;
    ok = field.Read("startValue", read.startValue) && ok;
    ok = field.Read("increaseRate", read.increaseRate) && ok;
    ok = field.ReadOptional("id", read.id) && ok;
    ok = field.Read("icon", read.icon) && ok;
    if (ok) out = std::move(read);
    return ok;
}

std::optional<UpgradeData> ReadUpgradeData(const nlohmann::json& document, const std::string& file,
                                           ContentErrors& errors) {
    const JsonField root(document, file, errors);
    if (!root.ExpectObject({"upgradeInfos"})) return std::nullopt;
    UpgradeData data;
    if (!root.Read("upgradeInfos", data.upgradeInfos)) return std::nullopt;
    const int count = data.upgradeInfos.Count();
    bool ok = count > 0;
    if (!ok) root.Member("upgradeInfos").Error("has no upgrade");
    const JsonField keys = root.Member("upgradeInfos").Member("keyData");
    for (std::size_t i = 0; i < data.upgradeInfos.keyData.size(); ++i) {
        const UpgradeType type = data.upgradeInfos.keyData[i];
        // With distinct keys, numbers below count can leave no gap: three entries accept types 0,
        // 1 and 2, while type 3 is reported.
        if (int(type) < count) continue;
        keys.Element(i).Error(NameOf(type) + " is upgrade number " + std::to_string(int(type)) +
                              " but the table has " + std::to_string(count) +
                              " entries: the types must be the first " + std::to_string(count));
        ok = false;
    }
    if (!ok) return std::nullopt;
    data.SetUpgradeTypes();
    return data;
}

std::optional<UpgradeData> LoadUpgradeData(const std::string& path, ContentErrors& errors,
                                           const std::string& file) {
    return LoadContentFile(path, errors, file, &ReadUpgradeData);
}

}  // namespace zorvik
