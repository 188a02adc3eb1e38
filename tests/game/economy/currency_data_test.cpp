// The authored currency table: the shipped file, and what a designer hears about a broken one.

#include <gtest/gtest.h>

#include "game/economy/currency_data.h"

namespace zorvik {
namespace {

using CurrencyType = CurrencySaveController::CurrencyType;

// Checks the currency table from both sides: the shipped file must load without errors or
// warnings, and a table written out must read back the same. Broken tables are then given to the
// reader one by one, and the full error text is compared. A ContentErrors object collects the
// messages, while the loader returns an empty result when it refuses a table.
TEST(CurrencyDataTest, ShippedTableCoversEveryStoredCurrency) {
    ContentErrors errors;
    const auto data =
        LoadCurrencyData(std::string(ZORVIK_SOURCE_DIR) + "/content/economy/currencies.json",
                         errors, "content/economy/currencies.json");
    ASSERT_TRUE(data) << errors.Summary();
    EXPECT_TRUE(errors.Warnings().empty());
    // InGameCurrency is left out because it is never stored, so the table need not have an entry
    // for it.
    for (CurrencyType type :
         {CurrencyType::Gold, CurrencyType::Gem, CurrencyType::LeaderboardPoint}) {
        const CurrencyDataContainer* entry = data->Find(type);
        ASSERT_NE(entry, nullptr) << NameOf(type);
        EXPECT_FALSE(entry->icon.empty()) << NameOf(type);
        EXPECT_FALSE(entry->currencyPrefabName.empty()) << NameOf(type);
    }
}

TEST(CurrencyDataTest, WrittenTableReadsBackTheSame) {
    CurrencyData data;
    // Gem goes in before Gold and is expected first on reading, so the order of entries is part of
    // what must survive.
    data.Set(CurrencyType::Gem, {3, "gem", {}, "GemIcon"});
    data.Set(CurrencyType::Gold, {100, "gold", {}, "GoldIcon"});
    data.Set(CurrencyType::LeaderboardPoint, {0, "", {}, ""});
    nlohmann::json document;
    // The table is written under "currencyData" because the reader is given the whole document and
    // looks for it there.
    WriteJson(document["currencyData"], data);
    ContentErrors errors;
    const auto read = ReadCurrencyData(document, "c.json", errors);
    ASSERT_TRUE(read) << errors.Summary();
    // Stops the test here on a wrong count, as the iterator below is read without a check for the
    // end.
    ASSERT_EQ(read->Count(), 3);
    auto it = read->begin();
    EXPECT_EQ(it->first, CurrencyType::Gem);
    EXPECT_EQ(it->second.startValue, 3);
    EXPECT_EQ(it->second.currencyPrefabName, "GemIcon");
    EXPECT_EQ(read->Find(CurrencyType::Gold)->icon, "gold");
}

// The error is the complete summary, one message per line, so an extra or missing message fails
// the case too.
struct BrokenTable {
    const char* name;
    const char* json;
    const char* error;
};

class CurrencyDataBrokenTest : public testing::TestWithParam<BrokenTable> {};

TEST_P(CurrencyDataBrokenTest, IsRefusedWithOneClearMessage) {
    ContentErrors errors;
    const auto document = ParseJson(GetParam().json, "currencies.json", errors);
    // The text must be well-formed JSON; what is wrong is its content, which the reader has to
    // find.
    ASSERT_TRUE(document);
    EXPECT_FALSE(ReadCurrencyData(*document, "currencies.json", errors));
    EXPECT_EQ(errors.Summary(), GetParam().error);
}

// keyData and valueData are matched by index, so valueData[1] in a message is the entry of the
// second key. In the UnknownCurrency case three faults are listed together, yet the absent Gem is
// not among them. The names end up in the test names, so they must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, CurrencyDataBrokenTest,
    testing::Values(
        BrokenTable{"NoGems",
                    R"({"currencyData": {"keyData": ["Gold", "LeaderboardPoint"],
                        "valueData": [{"startValue": 1}, {"startValue": 0}]}})",
                    "currencies.json: currencyData.keyData: has no entry for Gem"},
        BrokenTable{"NegativeStart",
                    R"({"currencyData": {"keyData": ["Gold", "Gem", "LeaderboardPoint"],
                        "valueData": [{"startValue": -10}, {"startValue": 0}, {"startValue": 0}]}})",
                    "currencies.json: currencyData.valueData[0].startValue: must be 0 or more, "
                    "found -10"},
        BrokenTable{"StartAsText",
                    R"({"currencyData": {"keyData": ["Gold", "Gem", "LeaderboardPoint"],
                        "valueData": [{"startValue": 0}, {"startValue": "5"}, {"startValue": 0}]}})",
                    "currencies.json: currencyData.valueData[1].startValue: expected a whole "
                    "number, found the text \"5\""},
        BrokenTable{"MisspeltField",
                    R"({"currencyData": {"keyData": ["Gold", "Gem", "LeaderboardPoint"],
                        "valueData": [{"startValue": 0, "icn": "x"}, {"startValue": 0},
                                      {"startValue": 0}]}})",
                    "currencies.json: currencyData.valueData[0].icn: is not a known field (known: "
                    "startValue, icon, currencyPrefab)"},
        BrokenTable{"UnknownCurrency",
                    R"({"currencyData": {"keyData": ["Gold", "Ruby"], "valueData": [{}, {}]}})",
                    "currencies.json: currencyData.keyData[1]: expected Gold, Gem, "
                    "LeaderboardPoint or InGameCurrency, found the text \"Ruby\"\n"
                    "currencies.json: currencyData.valueData[0].startValue: is missing\n"
                    "currencies.json: currencyData.valueData[1].startValue: is missing"}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace zorvik
