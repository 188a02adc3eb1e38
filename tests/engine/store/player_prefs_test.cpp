/*
 * These tests cover the player's preferences: ints, floats and texts under text keys, where a
 * getter returns the default passed if the key is absent or holds another type. Each test runs on
 * a fresh store in memory. Writes can be read back at once but stay pending until
 * Store::CommitFrame. Out of range numbers are written through the database directly, because the
 * typed setters cannot take them.
 */
#include "engine/store/player_prefs.h"

#include <gtest/gtest.h>

#include "engine/store/key_value_save.h"
#include "engine/store/store.h"

namespace zorvik {
namespace {

class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override { Store::OpenInMemory(); }
    void TearDown() override { Store::Close(); }
};

TEST_F(PlayerPrefsTest, AbsentKeysGiveTheDefaultPassed) {
    EXPECT_EQ(PlayerPrefs::GetInt("missing"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("missing", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetFloat("missing", 2.5f), 2.5f);
    EXPECT_EQ(PlayerPrefs::GetString("missing"), "");
    EXPECT_EQ(PlayerPrefs::GetString("missing", "fallback"), "fallback");
    EXPECT_FALSE(PlayerPrefs::HasKey("missing"));
    EXPECT_TRUE(PlayerPrefs::Keys().empty());
}

TEST_F(PlayerPrefsTest, ValuesReadBackAsTheyWereSet) {
    // The lowest int is written as a subtraction because 2147483648 does not fit an int, so
    // negating that literal would not give one.
    PlayerPrefs::SetInt("int", -2147483647 - 1);
    PlayerPrefs::SetFloat("float", 0.1f);
    PlayerPrefs::SetString("text", "Ünïcode \"quoted\" 'single'\n");
    PlayerPrefs::SetString("empty", "");
    EXPECT_EQ(PlayerPrefs::GetInt("int", 5), -2147483647 - 1);
    EXPECT_EQ(PlayerPrefs::GetFloat("float"), 0.1f);
    EXPECT_EQ(PlayerPrefs::GetString("text"), "Ünïcode \"quoted\" 'single'\n");
    // An empty text that was stored is a value, so the default is not used.
    EXPECT_EQ(PlayerPrefs::GetString("empty", "default"), "");
    EXPECT_TRUE(PlayerPrefs::HasKey("empty"));

    PlayerPrefs::SetInt("int", 3);  // overwriting keeps one entry
    EXPECT_EQ(PlayerPrefs::GetInt("int"), 3);
    // Keys come back sorted, not in the order they were set: "int" was set first and is listed
    // third.
    EXPECT_EQ(PlayerPrefs::Keys(), (std::vector<std::string>{"empty", "float", "int", "text"}));
}

// A key holds one value of one type; asking for another type reads as absent.
TEST_F(PlayerPrefsTest, AKeyOfAnotherTypeReadsAsAbsent) {
    PlayerPrefs::SetString("key", "12");
    // The text "12" is not parsed into a number.
    EXPECT_EQ(PlayerPrefs::GetInt("key", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetFloat("key", -1.0f), -1.0f);
    // FindInt tells an absent value from a default, which GetInt alone cannot do.
    EXPECT_FALSE(PlayerPrefs::FindInt("key"));
    EXPECT_TRUE(PlayerPrefs::HasKey("key"));

    // Numbers no int or float holds were not written by this game: they read as absent.
    Store::Database().Set(StoreTable::Prefs, "big", {"int", std::int64_t(1) << 40});
    Store::Database().Set(StoreTable::Prefs, "huge", {"float", 1e300});
    // The low 32 bits of 1 << 40 are all zero, so a value cut down to int would read as 0 instead
    // of -1.
    EXPECT_EQ(PlayerPrefs::GetInt("big", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetFloat("huge", -1.0f), -1.0f);

    PlayerPrefs::SetInt("key", 12);  // a set replaces the type as well
    EXPECT_EQ(PlayerPrefs::GetString("key", "none"), "none");
    EXPECT_EQ(PlayerPrefs::GetFloat("key", -1.0f), -1.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("key"), 12);
}

// Keys are arbitrary text: quotes, SQL and control characters are just part of the key.
TEST_F(PlayerPrefsTest, KeysAreTakenLiterally) {
    // "%" and "_" are wildcards in SQL's LIKE. The key with the NUL needs its length of 8 passed,
    // or the string would end after "nul".
    const std::string keys[] = {"",
                                "a'b",
                                "x\" OR 1=1 --",
                                "'; DROP TABLE prefs; --",
                                "%",
                                "_",
                                std::string("nul\0byte", 8),
                                "long" + std::string(5000, 'k')};
    int n = 0;
    // Each key gets its own number, 1 to 8, so two keys that fell together would show a wrong
    // value in the second loop.
    for (const auto& key : keys) PlayerPrefs::SetInt(key, ++n);
    n = 0;
    for (const auto& key : keys) EXPECT_EQ(PlayerPrefs::GetInt(key), ++n) << key;
    // Would be found if the key had been cut at its NUL byte.
    EXPECT_FALSE(PlayerPrefs::HasKey("nul"));
    EXPECT_EQ(PlayerPrefs::Keys().size(), std::size(keys));
    // Taken as a pattern, "%" would match every key and delete "_" as well.
    PlayerPrefs::DeleteKey("%");
    EXPECT_FALSE(PlayerPrefs::HasKey("%"));
    EXPECT_TRUE(PlayerPrefs::HasKey("_"));
}

TEST_F(PlayerPrefsTest, DeleteAllClearsThePreferencesButNotTheSavedFields) {
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetString("b", "x");
    KeyValueSave::Save("field", 4);
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    // Saved fields have a table of their own, which clearing the preferences does not touch.
    EXPECT_EQ(KeyValueSave::Load<int>("field"), 4);
    PlayerPrefs::SetInt("a", 2);  // the store keeps working afterwards
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 2);
}

TEST_F(PlayerPrefsTest, WritesWaitForTheFrameCommit) {
    PlayerPrefs::SetInt("a", 1);
    // Setting a value only queues it; the commit at the end of the frame clears the queue, and the
    // value still reads back afterwards.
    EXPECT_TRUE(Store::Database().HasPendingWrites());
    Store::CommitFrame();
    EXPECT_FALSE(Store::Database().HasPendingWrites());
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
    Store::CommitFrame();  // nothing pending: nothing to do
    EXPECT_FALSE(Store::Database().HasPendingWrites());
}

}  // namespace
}  // namespace zorvik
