// The short amount format, case by case: the edges of each suffix, rounding, negatives, zero.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/services/localization.h"
#include "game/economy/big_number_converter.h"
#include "game/util/number_text.h"

namespace zorvik {
namespace {

struct AmountCase {
    float number;
    const char* prefix;
    const char* text;
};

class ConvertBigNumberTest : public testing::TestWithParam<AmountCase> {};

TEST_P(ConvertBigNumberTest, WritesTheShortForm) {
    const AmountCase& c = GetParam();
    EXPECT_EQ(BigNumberConverter::ConvertBigNumber(c.number, c.prefix), c.text)
        << "for " << c.number << " with prefix '" << c.prefix << "'";
}

INSTANTIATE_TEST_SUITE_P(
    Amounts, ConvertBigNumberTest,
    testing::Values(
        // below a thousand: whole numbers
        AmountCase{0, "", "0"}, AmountCase{5, "", "5"}, AmountCase{999, "", "999"},
        AmountCase{999.4f, "", "999"}, AmountCase{12.5f, "", "13"}, AmountCase{-5, "", "-5"},
        AmountCase{-999, "", "-999"}, AmountCase{-0.3f, "", "0"},
        // thousands
        AmountCase{1000, "", "1K"}, AmountCase{1500, "", "1.5K"}, AmountCase{1234, "", "1.23K"},
        AmountCase{1005, "", "1.01K"}, AmountCase{9999, "", "10K"}, AmountCase{10000, "", "10K"},
        AmountCase{999999, "", "1000K"},  // suffix picked before rounding
        // millions and billions
        AmountCase{1000000, "", "1M"}, AmountCase{2000000, "", "2M"},
        AmountCase{1234567, "", "1.23M"}, AmountCase{2147483647.0f, "", "2.15B"},
        AmountCase{1e9f, "", "1B"},
        // the far end of the table
        // (1e12f is 999999995904 as a float, hence 1.5e12)
        AmountCase{1.5e12f, "", "1.5T"}, AmountCase{1.5e30f, "", "1.5Non"},
        AmountCase{2e33f, "", ""}, AmountCase{1e38f, "", ""},
        // negatives from -1000 down: every digit, up to two decimals, no suffix
        AmountCase{-1000, "", "-1000"}, AmountCase{-1500, "", "-1500"},
        AmountCase{-1234.567f, "", "-1234.57"}, AmountCase{-2000000, "", "-2000000"},
        // the prefix goes in front every time
        AmountCase{1500, "$", "$1.5K"}, AmountCase{7, "$", "$7"}, AmountCase{-1500, "$", "$-1500"},
        AmountCase{-5, "$", "$-5"}));

TEST(ConvertBigNumberEdgeTest, ValuesThatAreNotNumbersGiveNoText) {
    EXPECT_EQ(BigNumberConverter::ConvertBigNumber(std::nanf(""), ""), "");
    EXPECT_EQ(BigNumberConverter::ConvertBigNumber(std::numeric_limits<float>::infinity(), ""), "");
    EXPECT_EQ(BigNumberConverter::ConvertBigNumber(-std::numeric_limits<float>::infinity(), ""),
              "");
}

TEST(ConvertBigNumberEdgeTest, DecimalsFollowThePlayersLanguage) {
    // The shipped tables, as the game reads them, with the language chosen as the device's.
    Localization::Reset();
    ASSERT_TRUE(
        Localization::LoadDirectory(std::string(ZORVIK_SOURCE_DIR) + "/content/text").empty());
    struct Case {
        const char* language;
        float amount;
        const char* text;
    };
    for (const Case& c : {Case{"de", 1500, "1,5K"}, Case{"de", 1234567, "1,23M"},
                          Case{"de", 2000, "2K"}, Case{"en", 1500, "1.5K"}}) {
        ASSERT_TRUE(Localization::SetCurrentLanguage(c.language));
        EXPECT_EQ(BigNumberConverter::ConvertBigNumber(c.amount, ""), c.text) << c.language;
    }
    Localization::Reset();
}

}  // namespace
}  // namespace zorvik
