#pragma once
// The looks the shop sells (content/menu/shop.json): colour sets for the blocks and paint for the
// ships, each with its price in gold or gems. A theme priced at nothing is owned from the start;
// the first of each kind is what a new player sees.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/math.h"
#include "game/economy/currency_save_controller.h"
#include "game/puzzle/grid_helper.h"
#include "game/util/content_errors.h"
#include "game/util/json_field.h"

namespace zorvik {

class ThemeCatalog {
public:
    enum class Kind { Blocks = 0, Ship = 1 };

    // The colours of one hull: below the waterline, the sides, the stripe under the rail, the rail,
    // the deck planks and the cabin roof.
    struct ShipPaint {
        Rgba keel, side, stripe, rim, deck, roof;
    };

    struct Price {
        CurrencySaveController::CurrencyType currency = CurrencySaveController::CurrencyType::Gold;
        int amount = 0;
    };

    struct Theme {
        std::string id;  // the key it is saved under; never changes once shipped
        std::string name;
        Kind kind = Kind::Blocks;
        Price price;
        // Blocks: the colour of each tile colour, in TileColor order.
        std::array<Rgba, GridHelper::kColorCount> blockColors{};
        // Ship: the paint of the big and the small ships.
        ShipPaint big{}, small{};

        bool IsFree() const { return price.amount == 0; }
    };

    std::vector<Theme> themes;
    // What the deal of the day takes off its theme's price, in percent.
    int dailyDealDiscount = 50;

    const Theme* Find(std::string_view id) const;
    // The first free theme of the kind.
    const Theme* Default(Kind kind) const;
    std::vector<const Theme*> OfKind(Kind kind) const;

    // How far apart (in RGB, 0..sqrt 3) two tile colours of a set must be to tell them apart at a
    // glance; the two greys are one colour on purpose.
    static constexpr float kLeastColorDistance = 0.15f;
};

template <>
struct EnumNames<ThemeCatalog::Kind> {
    static constexpr std::array<EnumName<ThemeCatalog::Kind>, 2> entries{
        {{"Blocks", ThemeCatalog::Kind::Blocks}, {"Ship", ThemeCatalog::Kind::Ship}}};
};

// Reads a shop file. Besides each theme's form it checks that ids are unique, that each kind has
// a free theme to start with, that prices are in gold or gems, and that a block set keeps its
// colours apart; a file that fails is refused whole.
std::optional<ThemeCatalog> ReadThemeCatalog(const nlohmann::json& document,
                                             const std::string& file, ContentErrors& errors);
std::optional<ThemeCatalog> LoadThemeCatalog(const std::string& path, ContentErrors& errors,
                                             const std::string& file = {});

}  // namespace zorvik
