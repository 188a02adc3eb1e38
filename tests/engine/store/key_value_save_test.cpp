/*
 * These tests cover typed save fields: Save stores a value together with its kind, and Load gives
 * it back only when both kind and content fit the type asked for, otherwise an empty optional or
 * the default passed. Each test runs on a fresh store in memory. Damaged values are written
 * straight into the save table, since Save itself takes only typed values.
 */
#include "engine/store/key_value_save.h"

#include <gtest/gtest.h>

#include "engine/store/player_prefs.h"
#include "engine/store/store.h"

namespace zorvik {
namespace {

class KeyValueSaveTest : public ::testing::Test {
protected:
    void SetUp() override { Store::OpenInMemory(); }
    void TearDown() override { Store::Close(); }
};

TEST_F(KeyValueSaveTest, EveryTypeRoundTrips) {
    KeyValueSave::Save("int", -7);
    // The float and double checks below use exact equality, so the stored form has to keep full
    // precision: neither 0.1 nor one third is exact in binary.
    KeyValueSave::Save("float", 0.1f);
    KeyValueSave::Save("double", 1.0 / 3.0);
    KeyValueSave::Save("bool", true);
    KeyValueSave::Save("text", std::string("a \"b\" {c}"));
    KeyValueSave::Save("vec2", Vec2(1.5f, -2.0f));
    // The parts reach from a tiny negative number to just under the largest float, about
    // 3.4028e38.
    KeyValueSave::Save("vec3", Vec3(0.1f, -1e-7f, 3.4e38f));
    KeyValueSave::Save("ints", std::vector<int>{3, 0, -1});
    KeyValueSave::Save("floats", std::vector<float>{0.25f, 0.3f});
    // An empty text in a list is still an element: two come back, not one.
    KeyValueSave::Save("texts", std::vector<std::string>{"", "x"});
    KeyValueSave::Save("empty", std::vector<int>{});

    EXPECT_EQ(KeyValueSave::Load<int>("int"), -7);
    EXPECT_EQ(KeyValueSave::Load<float>("float"), 0.1f);
    EXPECT_EQ(KeyValueSave::Load<double>("double"), 1.0 / 3.0);
    EXPECT_EQ(KeyValueSave::Load<bool>("bool"), true);
    EXPECT_EQ(KeyValueSave::Load<std::string>("text"), "a \"b\" {c}");
    EXPECT_EQ(KeyValueSave::Load<Vec2>("vec2"), Vec2(1.5f, -2.0f));
    EXPECT_EQ(KeyValueSave::Load<Vec3>("vec3"), Vec3(0.1f, -1e-7f, 3.4e38f));
    EXPECT_EQ(KeyValueSave::Load<std::vector<int>>("ints"), (std::vector<int>{3, 0, -1}));
    EXPECT_EQ(KeyValueSave::Load<std::vector<float>>("floats"), (std::vector<float>{0.25f, 0.3f}));
    EXPECT_EQ(KeyValueSave::Load<std::vector<std::string>>("texts"),
              (std::vector<std::string>{"", "x"}));
    // A saved empty list loads as an empty list, which differs from an absent key: an empty
    // optional would not compare equal here.
    EXPECT_EQ(KeyValueSave::Load<std::vector<int>>("empty"), std::vector<int>{});
}

// A value saved as one type does not read as another, however close the two are.
TEST_F(KeyValueSaveTest, AnotherTypeReadsAsAbsent) {
    KeyValueSave::Save("key", 1);
    // These checks ask whether the optional holds a value, not whether the value is false or zero.
    EXPECT_FALSE(KeyValueSave::Load<bool>("key"));
    EXPECT_FALSE(KeyValueSave::Load<float>("key"));
    EXPECT_FALSE(KeyValueSave::Load<std::string>("key"));
    EXPECT_FALSE(KeyValueSave::Load<std::vector<int>>("key"));
    // The stored 1 is not converted to 1.0f; the default comes back instead.
    EXPECT_EQ(KeyValueSave::Load<float>("key", 9.0f), 9.0f);
    // Exists looks at the key alone, whatever type is stored under it.
    EXPECT_TRUE(KeyValueSave::Exists("key"));

    KeyValueSave::Save("list", std::vector<int>{1, 2});
    EXPECT_FALSE(KeyValueSave::Load<std::vector<float>>("list"));
    // Two numbers would fill a Vec2, but the stored kind decides, not the shape of the content.
    EXPECT_FALSE(KeyValueSave::Load<Vec2>("list"));
    EXPECT_FALSE(KeyValueSave::Load<int>("missing"));
    EXPECT_FALSE(KeyValueSave::Exists("missing"));
}

TEST_F(KeyValueSaveTest, DamagedValuesReadAsAbsent) {
    // Each entry pairs a kind with content that does not fit it, such as two numbers for a vec3, a
    // fraction in an int list, or 1 << 40 (1099511627776) for an int, whose maximum is 2147483647.
    const StoredValue damaged[] = {
        {"vec3", std::string("[1, 2]")},
        {"vec3", std::string("not json")},
        {"int_list", std::string("[1, \"2\"]")},
        {"int_list", std::string("{\"a\": 1}")},
        {"int_list", std::string("[1.5]")},
        {"int", std::string("12")},
        {"int", std::int64_t(1) << 40},
        {"text_list", std::string("[null]")},
        // Beyond any float: converting them would be undefined.
        {"vec3", std::string("[1e300, 0, 0]")},
        {"float_list", std::string("[0, -1e39]")},
        {"float", 1e300},
    };
    for (const StoredValue& value : damaged) {
        // The same key is overwritten on each pass, so only one damaged value is there at a time.
        Store::Database().Set(StoreTable::Save, "key", value);
        SCOPED_TRACE(value.kind);
        // Every entry is read as each of these types: where the kind matches, the content must be
        // refused, and elsewhere the kind.
        EXPECT_FALSE(KeyValueSave::Load<Vec3>("key"));
        EXPECT_FALSE(KeyValueSave::Load<std::vector<int>>("key"));
        EXPECT_FALSE(KeyValueSave::Load<int>("key"));
        EXPECT_FALSE(KeyValueSave::Load<std::vector<std::string>>("key"));
        EXPECT_FALSE(KeyValueSave::Load<std::vector<float>>("key"));
        EXPECT_FALSE(KeyValueSave::Load<float>("key"));
    }
}

// The save table and the preferences are separate: the same key in both holds two values.
TEST_F(KeyValueSaveTest, SavedFieldsAndPreferencesDoNotMix) {
    KeyValueSave::Save("Level", 5);
    PlayerPrefs::SetInt("Level", 9);
    EXPECT_EQ(KeyValueSave::Load<int>("Level"), 5);
    EXPECT_EQ(PlayerPrefs::GetInt("Level"), 9);
    // Clears the saved fields only, so the preference under the same key keeps its 9.
    KeyValueSave::DeleteAll();
    EXPECT_FALSE(KeyValueSave::Exists("Level"));
    EXPECT_EQ(PlayerPrefs::GetInt("Level"), 9);
    EXPECT_EQ(PlayerPrefs::Keys(), std::vector<std::string>{"Level"});
}

}  // namespace
}  // namespace zorvik
