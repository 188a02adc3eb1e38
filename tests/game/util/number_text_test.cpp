// Number text as the player reads it: rounding on the shown digits, and the decimal separator.

#include <gtest/gtest.h>

#include "game/util/number_text.h"

namespace zorvik {
namespace {

// Feeds floats to NumberText and compares the text that comes back. Each case picks its writer
// through the decimals value: below zero for a whole number, 99 for the general form, otherwise
// the most decimals to show. A separate test changes the decimal separator, which is static state
// that all later calls see, so it must not stay changed when that test ends.
struct TextCase {
    float value;
    int decimals;  // -1: whole number; 99: general
    const char* text;
};

class NumberTextTest : public testing::TestWithParam<TextCase> {};

TEST_P(NumberTextTest, WritesTheExpectedText) {
    const TextCase& c = GetParam();
    const std::string text = c.decimals < 0     ? NumberText::Whole(c.value)
                             : c.decimals == 99 ? NumberText::General(c.value)
                                                : NumberText::UpToDecimals(c.value, c.decimals);
    EXPECT_EQ(text, c.text) << c.value;
}

// Halves round away from zero, so 12.5 gives 13 and -12.5 gives -13. A value that rounds to zero
// loses its minus sign, and trailing zeros are dropped: 2.0 with two decimals is "2".
INSTANTIATE_TEST_SUITE_P(
    Cases, NumberTextTest,
    testing::Values(TextCase{0, -1, "0"}, TextCase{12.5f, -1, "13"}, TextCase{-12.5f, -1, "-13"},
                    TextCase{-0.4f, -1, "0"}, TextCase{999.6f, -1, "1000"},
                    TextCase{1.5f, 2, "1.5"}, TextCase{2.0f, 2, "2"}, TextCase{1.005f, 2, "1.01"},
                    TextCase{1.234567f, 2, "1.23"}, TextCase{999.999f, 2, "1000"},
                    TextCase{-1500, 2, "-1500"}, TextCase{-0.001f, 2, "0"},
                    TextCase{2.147483648f, 2, "2.15"}, TextCase{1.5f, 99, "1.5"},
                    TextCase{2, 99, "2"}, TextCase{2.25f, 99, "2.25"}, TextCase{0.1f, 99, "0.1"},
                    TextCase{-3, 99, "-3"}));

TEST(NumberTextSeparatorTest, TheLanguagesSeparatorIsUsedEverywhere) {
    NumberText::SetDecimalSeparator(",");
    EXPECT_EQ(NumberText::UpToDecimals(1.5f, 2), "1,5");
    EXPECT_EQ(NumberText::General(2.25f), "2,25");
    EXPECT_EQ(NumberText::Whole(2.5f), "3");
    NumberText::SetDecimalSeparator("");
    EXPECT_EQ(NumberText::General(2.25f), "2.25") << "an empty separator follows the language";
}

}  // namespace
}  // namespace zorvik
