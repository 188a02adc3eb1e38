/*
 * Reads the theme catalog from JSON and answers lookups over it. ReadThemeCatalog reads each theme
 * through the ReadJson overloads, then the discount, and checks the list as a whole only once
 * every part has read well. Errors go to the field at fault and reading carries on where it can,
 * so one run can report several mistakes. The lookups return pointers into `themes`, which hold
 * only while that vector is neither changed nor destroyed.
 */
#include "game/menu/theme_catalog.h"

#include <cmath>

#include "game/util/json_color.h"

namespace zorvik {

namespace {

using CurrencyType = CurrencySaveController::CurrencyType;

}  // namespace

// The readers of this file's own types, found by the JSON reader's overload lookup.
static bool ReadJson(const JsonField& field, ThemeCatalog::Price& out) {
    if (!field.ExpectObject({"currency", "amount"})) return false;
    ThemeCatalog::Price read;
    bool ok = field.Read("currency", read.currency);
    // `&& ok` comes last so that this read runs even after the first has failed, and both faults
    // can be reported.
    ok = field.Read("amount", read.amount) && ok;
    if (!ok) return false;
    if (read.currency != CurrencyType::Gold && read.currency != CurrencyType::Gem) {
        field.Member("currency").Error("must be Gold or Gem, found " + NameOf(read.currency));
        return false;
    }
    // 0 is allowed and makes the theme free.
    if (read.amount < 0) {
        field.Member("amount").Error("must be 0 or more, found " + std::to_string(read.amount));
        return false;
    }
    // Written only after every check, so a failed read leaves the caller's value as it was.
    out = read;
    return true;
}

static bool ReadJson(const JsonField& field, ThemeCatalog::ShipPaint& out) {
    if (!field.ExpectObject({"keel", "side", "stripe", "rim", "deck", "roof"})) return false;
    ThemeCatalog::ShipPaint read;
    bool ok = field.Read("keel", read.keel);
    ok = field.Read("side", read.side) && ok;
    ok = field.Read("stripe", read.stripe) && ok;
    ok = field.Read("rim", read.rim) && ok;
    ok = field.Read("deck", read.deck) && ok;
    ok = field.Read("roof", read.roof) && ok;
    if (ok) out = read;
    return ok;
}

namespace {

// Straight-line distance over red, green and blue. Alpha is left out, so colours that differ in
// alpha alone are 0 apart.
float Distance(const Rgba& a, const Rgba& b) {
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) +
                     (a.b - b.b) * (a.b - b.b));
}

bool SameOnPurpose(TileColor a, TileColor b) {
    return (a == TileColor::Gray && b == TileColor::DarkGray) ||
           (a == TileColor::DarkGray && b == TileColor::Gray);
}

// Every tile colour by its name, and no two of them so alike that a player mixes them up.
bool ReadBlockColors(const JsonField& field, ThemeCatalog::Theme& theme) {
    if (!field.IsObject()) {
        field.Error("expected an object of the nine tile colours, found " + field.Describe());
        return false;
    }
    bool ok = true;
    // Refuses names that are not tile colours. The next loop asks for each colour by name, so a
    // misspelt one fails in both.
    for (const auto& [name, value] : field.Value()->items())
        if (!GridHelper::ParseTileColor(name)) {
            field.Member(name).Error("is not a tile colour");
            ok = false;
        }
    for (int i = 0; i < GridHelper::kColorCount; ++i) {
        const std::string name(GridHelper::TileColorName(TileColor(i)));
        ok = field.Read(name, theme.blockColors[std::size_t(i)]) && ok;
    }
    // Comparing distances needs every colour; one that failed to read would be compared by a value
    // the file never gave.
    if (!ok) return false;
    // Takes each pair once and puts the error on the later colour in TileColor order. Two colours
    // that differ by 0.1 in red and 0.1 in green are about 0.14 apart, under the limit of 0.15,
    // and are refused.
    for (int j = 1; j < GridHelper::kColorCount; ++j)
        for (int i = 0; i < j; ++i) {
            if (SameOnPurpose(TileColor(i), TileColor(j))) continue;
            if (Distance(theme.blockColors[std::size_t(i)], theme.blockColors[std::size_t(j)]) >=
                ThemeCatalog::kLeastColorDistance)
                continue;
            field.Member(GridHelper::TileColorName(TileColor(j)))
                .Error("is too close to " + std::string(GridHelper::TileColorName(TileColor(i))) +
                       " to tell the blocks apart");
            ok = false;
        }
    return ok;
}

}  // namespace

static bool ReadJson(const JsonField& field, ThemeCatalog::Theme& out) {
    // Names the keys of both kinds; which of them suit this theme is checked once its kind is
    // known.
    if (!field.ExpectObject({"id", "name", "kind", "price", "colors", "big", "small"}))
        return false;
    ThemeCatalog::Theme read;
    bool ok = field.Read("id", read.id);
    ok = field.Read("name", read.name) && ok;
    ok = field.Read("kind", read.kind) && ok;
    ok = field.Read("price", read.price) && ok;
    if (!ok) return false;
    if (read.id.empty() ||
        read.id.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_") != std::string::npos) {
        field.Member("id").Error("must be lower-case letters, digits and _, found \"" + read.id +
                                 "\"");
        return false;
    }
    const bool blocks = read.kind == ThemeCatalog::Kind::Blocks;
    for (const char* other : {"big", "small", "colors"}) {
        const bool ofBlocks = std::string_view(other) == "colors";
        // Skips a key that suits the kind or is absent. In a Blocks theme "colors" passes while
        // "big" and "small" are errors; in a Ship theme it is the reverse.
        if (ofBlocks == blocks || !field.Member(other).Exists()) continue;
        field.Member(other).Error("belongs to a theme of the other kind");
        ok = false;
    }
    if (blocks) {
        const JsonField colors = field.Member("colors");
        if (!colors.Exists()) colors.Error("is missing");
        ok = colors.Exists() && ReadBlockColors(colors, read) && ok;
    } else {
        ok = field.Read("big", read.big) && ok;
        ok = field.Read("small", read.small) && ok;
    }
    if (ok) out = std::move(read);
    return ok;
}

namespace {

bool CheckCatalog(const JsonField& list, const ThemeCatalog& catalog) {
    bool ok = true;
    // Compares each theme with those before it and stops at the first match, so a third copy of an
    // id gets one error, naming the earliest theme that has it.
    for (std::size_t j = 1; j < catalog.themes.size(); ++j)
        for (std::size_t i = 0; i < j; ++i)
            if (catalog.themes[i].id == catalog.themes[j].id) {
                list.Element(j).Member("id").Error("repeats themes[" + std::to_string(i) + "]");
                ok = false;
                break;
            }
    for (ThemeCatalog::Kind kind : {ThemeCatalog::Kind::Blocks, ThemeCatalog::Kind::Ship})
        if (!catalog.Default(kind)) {
            list.Error("has no free " + NameOf(kind) + " theme for a new player");
            ok = false;
        }
    return ok;
}

}  // namespace

const ThemeCatalog::Theme* ThemeCatalog::Find(std::string_view id) const {
    for (const Theme& theme : themes)
        if (theme.id == id) return &theme;
    return nullptr;
}

// The first match wins, so the order of the themes in the file decides which free one is the
// default.
const ThemeCatalog::Theme* ThemeCatalog::Default(Kind kind) const {
    for (const Theme& theme : themes)
        if (theme.kind == kind && theme.IsFree()) return &theme;
    return nullptr;
}

std::vector<const ThemeCatalog::Theme*> ThemeCatalog::OfKind(Kind kind) const {
    std::vector<const Theme*> found;
    for (const Theme& theme : themes)
        if (theme.kind == kind) found.push_back(&theme);
    return found;
}

std::optional<ThemeCatalog> ReadThemeCatalog(const nlohmann::json& document,
                                             const std::string& file, ContentErrors& errors) {
    const JsonField root(document, file, errors);
    if (!root.ExpectObject({"themes", "dailyDealDiscount"})) return std::nullopt;
    const JsonField list = root.Member("themes");
    if (!list.Exists()) {
        list.Error("is missing");
        return std::nullopt;
    }
    if (!list.ExpectArray()) return std::nullopt;
    ThemeCatalog catalog;
    // Sized up front so that slot i matches element i of the list, which CheckCatalog relies on to
    // place its errors.
    catalog.themes.resize(list.Size());
    bool ok = true;
    for (std::size_t i = 0; i < list.Size(); ++i)
        ok = list.Element(i).Read(catalog.themes[i]) && ok;
    ok = root.ReadOptional("dailyDealDiscount", catalog.dailyDealDiscount) && ok;
    // Tested only if everything before it has read well; both 0 and 90 are allowed.
    if (ok && (catalog.dailyDealDiscount < 0 || catalog.dailyDealDiscount > 90)) {
        root.Member("dailyDealDiscount")
            .Error("must be 0 to 90 percent, found " + std::to_string(catalog.dailyDealDiscount));
        ok = false;
    }
    // CheckCatalog must not see a partly read list: themes that failed keep their default empty
    // id, and two of them would be reported as repeats.
    if (!ok || !CheckCatalog(list, catalog)) return std::nullopt;
    return catalog;
}

std::optional<ThemeCatalog> LoadThemeCatalog(const std::string& path, ContentErrors& errors,
                                             const std::string& file) {
    return LoadContentFile(path, errors, file, &ReadThemeCatalog);
}

}  // namespace zorvik
