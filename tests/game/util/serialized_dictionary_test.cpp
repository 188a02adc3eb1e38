// The authored map: what two parallel lists load as, what a save writes back, and the messages a
// designer gets for a broken file.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/util/serialized_dictionary.h"

namespace zorvik {
namespace {
// Checks a map that keeps the order of insertion and is stored as two parallel lists, keyData and
// valueData. One group of tests fills the lists directly and calls the load and save hooks. The
// other goes through JSON text with Load, which parses, reads the "metals" field and gathers
// errors and warnings beside the map. Broken input must give one exact message, while uneven lists
// and repeated keys still load.
enum class Metal { Gold = 0, Gem = 1, Silver = 2 };
}  // namespace

// A specialization has to stand in a namespace that encloses its template, so the unnamed
// namespace is closed before it and opened again after it.
template <>
struct EnumNames<Metal> {
    // These names are the texts accepted as keys in JSON, and the ones an error lists: "expected
    // Gold, Gem or Silver".
    static constexpr std::array<EnumName<Metal>, 3> entries{
        {{"Gold", Metal::Gold}, {"Gem", Metal::Gem}, {"Silver", Metal::Silver}}};
};

namespace {

class MetalNames : public SerializedDictionary<Metal, std::string> {};
class StageNames : public SerializedDictionary<std::string, std::string> {};

using Pairs = std::vector<std::pair<Metal, std::string>>;

// The copy follows the map's own iteration, so comparing two results compares the order as well as
// the pairs.
Pairs PairsOf(const MetalNames& map) {
    return Pairs(map.begin(), map.end());
}

struct ListCase {
    // Used as the test's name suffix, where GoogleTest accepts only letters, digits and
    // underscores, and no name twice.
    const char* name;
    std::vector<Metal> keys;
    std::vector<std::string> values;
    Pairs expected;
};

class DictionaryListsTest : public testing::TestWithParam<ListCase> {};

TEST_P(DictionaryListsTest, LoadsThePairsTheListsDescribe) {
    MetalNames map;
    // Loading must replace what the map held: no case expects this entry to survive.
    map.Set(Metal::Silver, "left over from before");
    map.keyData = GetParam().keys;
    map.valueData = GetParam().values;
    map.OnAfterDeserialize();
    EXPECT_EQ(PairsOf(map), GetParam().expected);
}

// The shorter list decides how many pairs load, so three keys with two values give two pairs. A
// repeated key stays one entry and takes the later value.
INSTANTIATE_TEST_SUITE_P(
    Cases, DictionaryListsTest,
    testing::Values(ListCase{"Pairs",
                             {Metal::Gold, Metal::Gem},
                             {"a", "b"},
                             {{Metal::Gold, "a"}, {Metal::Gem, "b"}}},
                    ListCase{"RepeatedKeyKeepsLastValue",
                             {Metal::Gold, Metal::Gold},
                             {"a", "b"},
                             {{Metal::Gold, "b"}}},
                    ListCase{"MoreKeysThanValues",
                             {Metal::Gold, Metal::Gem, Metal::Silver},
                             {"a", "b"},
                             {{Metal::Gold, "a"}, {Metal::Gem, "b"}}},
                    ListCase{
                        "MoreValuesThanKeys", {Metal::Gem}, {"a", "b", "c"}, {{Metal::Gem, "a"}}},
                    ListCase{"Empty", {}, {}, {}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(SerializedDictionaryTest, SavingWritesTheMapsOrderAndLoadingAgainKeepsEveryPair) {
    MetalNames map;
    map.Set(Metal::Silver, "s");
    map.Set(Metal::Gold, "g");
    // Indexing with a key that is not there yet adds it, at the end like Set does.
    map[Metal::Gem] = "e";
    map.Set(Metal::Silver, "s2");  // an update keeps its place
    map.OnBeforeSerialize();
    // Silver was set first and updated last, and is still written first, with its new value.
    EXPECT_EQ(map.keyData, (std::vector<Metal>{Metal::Silver, Metal::Gold, Metal::Gem}));
    EXPECT_EQ(map.valueData, (std::vector<std::string>{"s2", "g", "e"}));

    MetalNames loaded;
    loaded.keyData = map.keyData;
    loaded.valueData = map.valueData;
    loaded.OnAfterDeserialize();
    EXPECT_EQ(PairsOf(loaded), PairsOf(map));
}

TEST(SerializedDictionaryTest, MissingKeyIsFoundAsNothingAndRemovingKeepsTheRestInOrder) {
    StageNames map;
    map.Set("road", "r.json");
    map.Set("city", "c.json");
    map.Set("sea", "s.json");
    EXPECT_EQ(map.Find("desert"), nullptr);
    EXPECT_FALSE(map.ContainsKey("desert"));
    // The first removal finds the key and the second does not. Taking out the first entry moves
    // "sea" from third place to second, and the lookup below must still reach its value.
    EXPECT_TRUE(map.Remove("road"));
    EXPECT_FALSE(map.Remove("road"));
    ASSERT_NE(map.Find("sea"), nullptr);
    EXPECT_EQ(*map.Find("sea"), "s.json");
    map.OnBeforeSerialize();
    EXPECT_EQ(map.keyData, (std::vector<std::string>{"city", "sea"}));
}

struct Loaded {
    MetalNames map;
    ContentErrors errors;
    // Stays false when parsing fails, because Load then returns before a field is read.
    bool ok = false;
};

// The text is parsed directly; the path given here serves as the start of each message.
Loaded Load(const std::string& text) {
    Loaded result;
    const auto document = ParseJson(text, "content/metals.json", result.errors);
    if (!document) return result;
    result.ok =
        JsonField(*document, "content/metals.json", result.errors).Read("metals", result.map);
    return result;
}

TEST(SerializedDictionaryJsonTest, WrittenJsonReadsBackTheSamePairs) {
    MetalNames map;
    map.Set(Metal::Gem, "e");
    map.Set(Metal::Gold, "g");
    nlohmann::json document;
    // Indexing the null document turns it into an object with a "metals" member for the map to
    // fill.
    WriteJson(document["metals"], map);
    Loaded loaded = Load(document.dump());
    ASSERT_TRUE(loaded.ok) << loaded.errors.Summary();
    EXPECT_EQ(PairsOf(loaded.map), PairsOf(map));
    // Lists written from a map have equal lengths and no repeated key, so neither warning may
    // appear.
    EXPECT_TRUE(loaded.errors.Warnings().empty());
}

struct BrokenCase {
    const char* name;
    const char* text;
    // Compared with the whole summary, so a change of wording, index or path shows up here.
    const char* error;  // the one message expected, in full
};

class DictionaryBrokenFileTest : public testing::TestWithParam<BrokenCase> {};

TEST_P(DictionaryBrokenFileTest, RefusesTheFileWithTheFieldPathAndTheFault) {
    Loaded loaded = Load(GetParam().text);
    EXPECT_FALSE(loaded.ok);
    // One fault must give one message; a follow-up error caused by the first would fail here.
    ASSERT_EQ(loaded.errors.Errors().size(), 1u) << loaded.errors.Summary();
    EXPECT_EQ(loaded.errors.Summary(), GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DictionaryBrokenFileTest,
    testing::Values(
        BrokenCase{
            "UnknownKey", R"({"metals": {"keyData": ["Gold", "Copper"], "valueData": ["a", "b"]}})",
            "content/metals.json: metals.keyData[1]: expected Gold, Gem or Silver, found the "
            "text \"Copper\""},
        BrokenCase{"WrongValueType", R"({"metals": {"keyData": ["Gold"], "valueData": [3]}})",
                   "content/metals.json: metals.valueData[0]: expected a text, found the number 3"},
        BrokenCase{"MissingList", R"({"metals": {"keyData": ["Gold"]}})",
                   "content/metals.json: metals.valueData: is missing"},
        BrokenCase{"ListIsNotAList", R"({"metals": {"keyData": "Gold", "valueData": []}})",
                   "content/metals.json: metals.keyData: expected a list, found the text \"Gold\""},
        BrokenCase{"MisspeltField",
                   R"({"metals": {"keyData": [], "valuedata": [], "valueData": []}})",
                   "content/metals.json: metals.valuedata: is not a known field (known: keyData, "
                   "valueData)"},
        BrokenCase{"MissingMap", R"({"metal": {}})", "content/metals.json: metals: is missing"},
        BrokenCase{"BadSyntax", "{\n  \"metals\": {\"keyData\": [\"Gold\",]\n}",
                   "content/metals.json: is not valid JSON at line 2, column 33"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(SerializedDictionaryJsonTest, UnevenListsAndRepeatedKeysLoadWithAWarningEach) {
    Loaded loaded = Load(
        R"({"metals": {"keyData": ["Gold", "Gem", "Gold"], "valueData": ["a", "b", "c", "d"]}})");
    ASSERT_TRUE(loaded.ok) << loaded.errors.Summary();
    // The lists pair up as Gold a, Gem b, Gold c, with "d" left over. Gold keeps its first place
    // but ends with the value "c".
    EXPECT_EQ(PairsOf(loaded.map), (Pairs{{Metal::Gold, "c"}, {Metal::Gem, "b"}}));
    // The lengths are compared before the keys are gone through, so that warning comes first.
    ASSERT_EQ(loaded.errors.Warnings().size(), 2u);
    EXPECT_EQ(loaded.errors.Warnings()[0].ToString(),
              "content/metals.json: metals: keyData has 3 entries but valueData has 4; the surplus "
              "is ignored");
    EXPECT_EQ(loaded.errors.Warnings()[1].ToString(),
              "content/metals.json: metals.keyData[2]: repeats keyData[0]; the later value wins");
}

}  // namespace
}  // namespace zorvik
