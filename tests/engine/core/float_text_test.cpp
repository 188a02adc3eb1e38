/*
 * Checks that numbers written as text read back as the same value, in fixed and in scientific
 * form, and that parsing accepts only a narrow decimal syntax. Fixed tables pin the exact text,
 * while the extreme values are sent through writing and Parse and compared as numbers.
 */
#include "engine/core/float_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace zorvik {
namespace {

TEST(FloatText, ShortestFixedIsTheFewestDigitsThatReadBack) {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {
        {0.0f, "0"},
        {-0.0f, "-0"},
        {0.1f, "0.1"},
        {1.5f, "1.5"},
        {250.0f, "250"},
        {-2.25f, "-2.25"},
        {1e-5f, "0.00001"},
        {16777216.0f, "16777216"},
        {0.3f, "0.3"},
        {3.14159f, "3.14159"},
        // Large floats have no fraction; the digits are the float's exact value.
        {1e20f, "100000002004087734272"},
    };
    for (const Case& c : cases) EXPECT_EQ(float_text::ShortestFixed(c.value), c.text) << c.text;
    // The type decides how many digits are needed. "0.1" is enough to find the double 0.1 again,
    // but the float 0.1 widened to double is a different double and needs 17 significant digits.
    EXPECT_EQ(float_text::ShortestFixed(0.1), "0.1") << "a double 0.1 needs no more digits";
    EXPECT_EQ(float_text::ShortestFixed(double(0.1f)), "0.10000000149011612");
}

TEST(FloatText, EveryTextReadsBackAsItsValue) {
    // The smallest normal, smallest subnormal and largest floats give the longest fixed texts and
    // the least room for rounding.
    const float floats[] = {std::numeric_limits<float>::min(),
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::max(),
                            123456.789f,
                            7e-3f,
                            2.5e-38f};
    for (float value : floats) {
        float back = 0;
        ASSERT_TRUE(float_text::Parse(float_text::ShortestFixed(value), back));
        EXPECT_EQ(back, value);
        ASSERT_TRUE(float_text::Parse(float_text::ShortestScientific(value), back));
        EXPECT_EQ(back, value);
    }
    double back = 0;
    // About 4.9e-324, so its fixed text needs at least 324 decimals before the first digit that is
    // not zero.
    const double smallest = std::numeric_limits<double>::denorm_min();
    ASSERT_TRUE(float_text::Parse(float_text::ShortestFixed(smallest), back));
    EXPECT_EQ(back, smallest);
}

TEST(FloatText, ShortestScientificWritesATwoDigitExponent) {
    // Exponents below ten are padded with a zero and positive ones carry a plus sign.
    EXPECT_EQ(float_text::ShortestScientific(1e-5f), "1e-05");
    EXPECT_EQ(float_text::ShortestScientific(1.5e20f), "1.5e+20");
    EXPECT_EQ(float_text::ShortestScientific(-2.5e-7f), "-2.5e-07");
}

TEST(FloatText, ParseTakesPlainDecimalsOnly) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    const Case cases[] = {
        {"1.5", true, 1.5}, {"-0.25", true, -0.25}, {"3", true, 3},       {"2e3", true, 2000},
        {".5", true, 0.5},  {"1.", true, 1},        {"", false, 0},       {" 1", false, 0},
        {"1 ", false, 0},   {"+1", false, 0},       {"0x10", false, 0},   {"inf", false, 0},
        {"nan", false, 0},  {"1e400", false, 0},    {"-1e400", false, 0}, {"1,5", false, 0},
        {"-", false, 0},    {".", false, 0},        {"1.5x", false, 0},
    };
    for (const Case& c : cases) {
        // The -7 shows whether a failed parse leaves the output untouched, as it must.
        double value = -7;
        EXPECT_EQ(float_text::Parse(c.text, value), c.ok) << "'" << c.text << "'";
        EXPECT_EQ(value, c.ok ? c.value : -7) << "'" << c.text << "'";
    }
    float single = -7;
    // 1e39 fits a double but exceeds the largest float, about 3.4e38; 1e38 is still within it.
    EXPECT_FALSE(float_text::Parse("1e39", single)) << "beyond a float's range";
    EXPECT_EQ(single, -7);
    EXPECT_TRUE(float_text::Parse("1e38", single));
}

}  // namespace
}  // namespace zorvik
