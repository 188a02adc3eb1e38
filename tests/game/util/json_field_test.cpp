// Reading single authored values: what is accepted, and the message for what is not.

#include <gtest/gtest.h>

#include <climits>
#include <fstream>

#include "game/util/json_field.h"

namespace zorvik {
namespace {

// Holds the parsed tree and the error list behind the fields that Root() hands out, so it must
// outlive them. Problems from several Root() calls gather in the one list.
struct Document {
    // Parentheses matter: with braces, nlohmann may take the parsed value as an initializer list
    // and wrap it in an array.
    explicit Document(const char* text) : json(nlohmann::json::parse(text)) {}
    JsonField Root() { return JsonField(json, "tuning.json", errors); }
    nlohmann::json json;
    ContentErrors errors;
};

TEST(JsonFieldTest, ReadsWellFormedValuesOfEachKind) {
    // The two whole numbers are the ends of a 32-bit int, so a range check that is off by one
    // would fail here.
    Document doc(R"({"count": 2147483647, "low": -2147483648, "speed": 2, "name": "Gold",
                     "on": true, "range": [-50, 50.5], "nested": {"list": [1, 2, 3]}})");
    JsonField root = doc.Root();
    int count = 0, low = 0;
    float speed = 0;
    std::string name;
    bool on = false;
    Vec2 range;
    std::vector<int> list;
    EXPECT_TRUE(root.Read("count", count));
    EXPECT_TRUE(root.Read("low", low));
    EXPECT_TRUE(root.Read("speed", speed)) << "a whole number is a fine float";
    EXPECT_TRUE(root.Read("name", name));
    EXPECT_TRUE(root.Read("on", on));
    EXPECT_TRUE(root.Read("range", range));
    EXPECT_TRUE(root["nested"].Read("list", list));
    EXPECT_FALSE(doc.errors.HasErrors()) << doc.errors.Summary();
    EXPECT_EQ(count, INT_MAX);
    EXPECT_EQ(low, INT_MIN);
    EXPECT_EQ(speed, 2.0f);
    EXPECT_EQ(name, "Gold");
    EXPECT_TRUE(on);
    EXPECT_EQ(range, Vec2(-50, 50.5f));
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3}));
}

// ReadOptional returns true for a missing member, as that is no mistake. A member that is present
// but of the wrong kind is still refused with false; it does not fall back silently.
TEST(JsonFieldTest, OptionalMemberKeepsItsDefaultOnlyWhenLeftOut) {
    Document doc(R"({"given": 4, "wrong": "four"})");
    int absent = 7, given = 0, wrong = 9;
    EXPECT_TRUE(doc.Root().ReadOptional("absent", absent));
    EXPECT_TRUE(doc.Root().ReadOptional("given", given));
    EXPECT_FALSE(doc.Root().ReadOptional("wrong", wrong));
    EXPECT_EQ(absent, 7);
    EXPECT_EQ(given, 4);
    EXPECT_EQ(wrong, 9) << "a refused value leaves the target alone";
}

TEST(JsonFieldTest, EveryBadValueIsReportedWithItsPath) {
    // 2147483648 is INT_MAX + 1, the first value that no longer fits.
    Document doc(R"({"big": 2147483648, "frac": 1.5, "flag": 1,
                     "list": [1, "x", 3, null], "pair": [1]})");
    JsonField root = doc.Root();
    int big = 0, frac = 0;
    bool flag = false;
    // Starts with a value so that a partial write or a clear would show.
    std::vector<int> list{42};
    Vec2 pair;
    root.Read("big", big);
    root.Read("frac", frac);
    root.Read("flag", flag);
    root.Read("list", list);
    root.Read("pair", pair);
    // Compares the whole summary, so wording, reading order and the lack of a trailing newline all
    // count. Both list[1] and list[3] appear, because reading goes on after a bad element.
    EXPECT_EQ(doc.errors.Summary(),
              "tuning.json: big: is out of range for a whole number: 2147483648\n"
              "tuning.json: frac: expected a whole number, found the number 1.5\n"
              "tuning.json: flag: expected true or false, found the number 1\n"
              "tuning.json: list[1]: expected a whole number, found the text \"x\"\n"
              "tuning.json: list[3]: expected a whole number, found null\n"
              "tuning.json: pair: expected a list of 2 numbers, found a list");
    EXPECT_EQ(list, (std::vector<int>{42})) << "a list with a bad element is not half-read";
}

TEST(JsonFieldTest, UnreadableFileIsAnErrorNamingIt) {
    ContentErrors errors;
    EXPECT_FALSE(LoadJsonFile("/nonexistent/zorvik/nothing.json", errors, "content/nothing.json"));
    // The message carries the name passed last, not the path on disk.
    EXPECT_EQ(errors.Summary(), "content/nothing.json: cannot be read");
}

TEST(JsonFieldTest, FileOnDiskIsReadAndParsed) {
    const std::string path = testing::TempDir() + "zorvik_json_field_test.json";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is loaded.
    std::ofstream(path) << R"({"startValue": 12})";
    ContentErrors errors;
    const auto document = LoadJsonFile(path, errors);
    ASSERT_TRUE(document) << errors.Summary();
    EXPECT_EQ((*document)["startValue"], 12);
}

}  // namespace
}  // namespace zorvik
