/*
 * Reads and writes the currency data as JSON, gathering problems as content errors instead of
 * stopping at the first one. ReadJson and WriteJson handle one entry, ReadCurrencyData checks the
 * document around them, and LoadCurrencyData hands that check to the file loader.
 */
#include "game/economy/currency_data.h"

namespace zorvik {

bool ReadJson(const JsonField& field, CurrencyDataContainer& out) {
    if (!field.ExpectObject({"startValue", "icon", "currencyPrefab"})) return false;
    CurrencyDataContainer read;
    bool ok = field.Read("startValue", read.startValue);
    // The read stands before `&& ok`, so it still runs after an earlier failure and one pass
    // reports the problems of all three fields.
    ok = field.ReadOptional("icon", read.icon) && ok;
    ok = field.ReadOptional("currencyPrefab", read.currencyPrefabName) && ok;
    if (ok && read.startValue < 0) {
        field.Member("startValue")
            .Error("must be 0 or more, found " + std::to_string(read.startValue));
        ok = false;
    }
    // `out` changes only after full success, so a refused entry leaves the caller's value as it
    // was.
    if (ok) out = std::move(read);
    return ok;
}

void WriteJson(nlohmann::json& out, const CurrencyDataContainer& value) {
    out = {{"startValue", value.startValue}};
    if (!value.icon.empty()) out["icon"] = value.icon;
    if (!value.currencyPrefabName.empty()) out["currencyPrefab"] = value.currencyPrefabName;
}

std::optional<CurrencyData> ReadCurrencyData(const nlohmann::json& document,
                                             const std::string& file, ContentErrors& errors) {
    using CurrencyType = CurrencySaveController::CurrencyType;
    const JsonField root(document, file, errors);
    if (!root.ExpectObject({"currencyData"})) return std::nullopt;
    CurrencyData data;
    if (!root.Read("currencyData", data)) return std::nullopt;
    bool ok = true;
    // InGameCurrency is left out because it has no store key. The loop runs on after a gap, so
    // missing gold and gems give two errors.
    for (CurrencyType type :
         {CurrencyType::Gold, CurrencyType::Gem, CurrencyType::LeaderboardPoint}) {
        if (data.ContainsKey(type)) continue;
        root.Member("currencyData").Member("keyData").Error("has no entry for " + NameOf(type));
        ok = false;
    }
    if (!ok) return std::nullopt;
    return data;
}

std::optional<CurrencyData> LoadCurrencyData(const std::string& path, ContentErrors& errors,
                                             const std::string& file) {
    return LoadContentFile(path, errors, file, &ReadCurrencyData);
}

}  // namespace zorvik
