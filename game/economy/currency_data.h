#pragma once
// The designer's data for each currency: what the player starts with, the counter's icon and the
// template of the icons that fly into the counter. Authored in content/economy/currencies.json.

#include <optional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/template.h"
#include "game/economy/currency_save_controller.h"
#include "game/util/content_errors.h"
#include "game/util/json_field.h"
#include "game/util/serialized_dictionary.h"

namespace zorvik {

struct CurrencyDataContainer {
    // What the player has before the currency's key is first written.
    int startValue = 0;
    // Sprite of the counter's icon, by its name in the art atlas.
    std::string icon;
    // The flying icon; the scene binds it from the template named `currencyPrefabName`.
    Template<GameObject> currencyPrefab;
    std::string currencyPrefabName;
};

class CurrencyData
    : public SerializedDictionary<CurrencySaveController::CurrencyType, CurrencyDataContainer> {};

bool ReadJson(const JsonField& field, CurrencyDataContainer& out);
void WriteJson(nlohmann::json& out, const CurrencyDataContainer& value);

// Reads the `currencyData` map of a currency file. Besides the form of each entry it checks that
// every stored currency (gold, gems, leaderboard points) has one and that no start value is below
// zero; a file that fails is refused whole.
std::optional<CurrencyData> ReadCurrencyData(const nlohmann::json& document,
                                             const std::string& file, ContentErrors& errors);
std::optional<CurrencyData> LoadCurrencyData(const std::string& path, ContentErrors& errors,
                                             const std::string& file = {});

}  // namespace zorvik
