#pragma once
// The authored table of upgrades (content/menu/upgrades.json): for each type its name and
// description for the result card, how its value prints, its value at level 0 and what each level
// adds, and its icon.

#include <optional>
#include <string>

#include "game/menu/upgrade_type.h"
#include "game/util/content_errors.h"
#include "game/util/json_field.h"
#include "game/util/serialized_dictionary.h"

namespace zorvik {

class UpgradeData {
public:
    struct UpgradeInfo {
        // Shown on the result card as written.
        std::string name;
        std::string description;
        // One character each, printed around the value.
        std::string prefix = " ";
        std::string postfix = "%";
        float startValue = 0;
        float increaseRate = 0;
        int id = 0;
        // The icon by its name in the art atlas.
        std::string icon;
        UpgradeType upgradeType = UpgradeType::Health;

        // prefix, value, postfix; the value in its shortest form (12.5, 10), with the player's
        // decimal separator.
        std::string PrintValue(float value) const;
    };

    class UpgradeDict : public SerializedDictionary<UpgradeType, UpgradeInfo> {};

    UpgradeDict upgradeInfos;

    // Copies every key into its info's upgradeType.
    void SetUpgradeTypes();
    // The info of a type, or null when the table has none.
    const UpgradeInfo* Find(UpgradeType type) const { return upgradeInfos.Find(type); }
};

bool ReadJson(const JsonField& field, UpgradeData::UpgradeInfo& out);

// Reads an upgrade table. The saved levels are a list indexed by the type's number, so the keys
// must be the first n types for n entries; a table that leaves a gap is refused.
std::optional<UpgradeData> ReadUpgradeData(const nlohmann::json& document, const std::string& file,
                                           ContentErrors& errors);
std::optional<UpgradeData> LoadUpgradeData(const std::string& path, ContentErrors& errors,
                                           const std::string& file = {});

}  // namespace zorvik
