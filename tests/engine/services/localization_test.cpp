/*
 * These tests drive the static Localization service: they fill its language tables, choose a
 * language by name, code or device locale, and look phrases up with fallbacks and token
 * replacement. One fixture adds three small tables in code and feeds locales through a substitute
 * platform; the other loads JSON tables from a folder. Tables, tokens and the current language are
 * shared static state, so both fixtures reset the service before and after each test.
 */
#include "engine/services/localization.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/platform/platform.h"

namespace zorvik {
namespace {

// Locale() returns whatever the field holds at the time of the call, so a test can change the
// device locale between two detections.
class LocalePlatform : public HeadlessPlatform {
public:
    std::string locale;
    std::string Locale() const override { return locale; }
};

class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::SetCurrent(&_platform);
        Localization::Reset();
        // The tables are uneven on purpose of the lookups: German has no "Ready" and Portuguese
        // has only "You", so a phrase can be missing in the current language while English has it.
        Localization::AddLanguage(
            {"English", "en", {{"You", "You"}, {"Ready", "Ready"}, {"Level", "Level {level}"}}});
        Localization::AddLanguage({"German", "de", {{"You", "Du"}, {"Level", "Stufe {level}"}}});
        Localization::AddLanguage({"Portuguese (Brazil)", "pt-BR", {{"You", "Você"}}});
    }
    void TearDown() override {
        // The platform pointer refers to a member of this fixture, so it has to be cleared before
        // the fixture is destroyed or it would dangle.
        Platform::SetCurrent(nullptr);
        Localization::Reset();
    }
    LocalePlatform _platform;
};

TEST_F(LocalizationTest, FallbackTextWhenThePhraseIsMissing) {
    ASSERT_TRUE(Localization::SetCurrentLanguage("de"));
    EXPECT_EQ(Localization::Translate("You", "fallback"), "Du");
    EXPECT_EQ(Localization::Translate("Bronze", "Bronze"), "Bronze");
    // A fallback that is passed counts even when it is empty: the result is "", not the phrase's
    // name.
    EXPECT_EQ(Localization::Translate("Bronze", ""), "");
    // FindTranslation looks in the current language alone, so German gives nothing here although
    // English has "Ready".
    EXPECT_FALSE(Localization::FindTranslation("Ready"));
    // Without a fallback: English, then the phrase's own name.
    EXPECT_EQ(Localization::Translate("Ready"), "Ready");
    EXPECT_EQ(Localization::Translate("Nowhere"), "Nowhere");
}

TEST_F(LocalizationTest, TokensAreReplacedFromTheCallThenTheGlobalOnes) {
    Localization::SetGlobalToken("level", "7");
    EXPECT_EQ(Localization::Translate("Level", "Level {level}"), "Level 7");
    // A token given with the call wins over the global one of the same name: 12 is used, not 7.
    EXPECT_EQ(Localization::Translate("Level", "", {{"level", "12"}}), "Level 12");
    // A language can be chosen by its name as well as by its code. The global token survives the
    // switch and fills the German text too.
    ASSERT_TRUE(Localization::SetCurrentLanguage("German"));
    EXPECT_EQ(Localization::Translate("Level", ""), "Stufe 7");
    // The fallback gets its tokens replaced too; unknown and unclosed marks stay as written.
    EXPECT_EQ(Localization::Translate("Missing", "{level} {other} {} {level"),
              "7 {other} {} {level");
    // Inserted text is not scanned again: {b} becomes "{a}" and stays so, where a second pass
    // would give "xxx".
    EXPECT_EQ(Localization::ReplaceTokens("{a}{a}{b}", {{"a", "x"}, {"b", "{a}"}}), "xx{a}");
}

TEST_F(LocalizationTest, TheLanguageFollowsTheDeviceLocale) {
    // A region is dropped to reach a table with the bare code, so "de-DE" and "de_AT" both find
    // "de". A table that names a region needs that region: "pt-PT" does not take "pt-BR" and ends
    // at English.
    const std::pair<const char*, const char*> cases[] = {
        {"de-DE", "German"},  {"de_AT", "German"},
        {"de", "German"},     {"pt-BR", "Portuguese (Brazil)"},
        {"pt-PT", "English"}, {"fr-FR", "English"},
        {"", "English"},      {"EN-gb", "English"},
    };
    for (const auto& [locale, language] : cases) {
        SCOPED_TRACE(locale);
        // Starting from German means a locale without a table has to switch to English; merely
        // keeping the current language would fail for "fr-FR".
        Localization::SetCurrentLanguage("German");
        _platform.locale = locale;
        Localization::DetectLanguage();
        EXPECT_EQ(Localization::CurrentLanguage(), language);
    }
}

TEST_F(LocalizationTest, NoDetectionKeepsTheChosenLanguage) {
    ASSERT_TRUE(Localization::SetCurrentLanguage("English"));
    // With detection on, "de-DE" would select German, so staying at English shows that the mode is
    // respected.
    Localization::SetDetectionMode(Localization::DetectionMode::None);
    _platform.locale = "de-DE";
    Localization::DetectLanguage();
    EXPECT_EQ(Localization::CurrentLanguage(), "English");
    // An unknown name returns false and leaves the current language alone.
    EXPECT_FALSE(Localization::SetCurrentLanguage("Klingon"));
    EXPECT_EQ(Localization::CurrentLanguage(), "English");
}

// Gives each test an empty service and a folder of its own, which is deleted with its contents
// afterwards.
class TextFolder : public ::testing::Test {
protected:
    TextFolder() {
        // The test's name is part of the folder name, so the tests of this fixture do not read
        // each other's tables.
        _dir = std::filesystem::temp_directory_path() /
               ("zorvik-text-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(_dir);
        Localization::Reset();
    }
    ~TextFolder() override {
        std::filesystem::remove_all(_dir);
        Localization::Reset();
    }
    void Write(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // later load reads it.
        std::ofstream(_dir / name) << text;
    }
    std::filesystem::path _dir;
};

// A bad table is skipped with one error naming it; the good ones are read.
TEST_F(TextFolder, BadTablesAreReportedAndSkipped) {
    Write("en.json", R"({"language": "English", "code": "en", "phrases": {"You": "You"}})");
    // Each bad table breaks one rule: a phrase that is a number, a missing code, broken JSON, an
    // unknown field, an empty separator.
    Write("bad1.json", R"({"language": "French", "code": "fr", "phrases": {"You": 3}})");
    Write("bad2.json", R"({"language": "Spanish", "phrases": {}})");
    Write("bad3.json", "{ not json");
    Write("bad4.json", R"({"language": "Dutch", "code": "nl", "phrases": {}, "extra": 1})");
    Write("bad5.json", R"({"language": "Polish", "code": "pl", "decimalSeparator": "",
                           "phrases": {}})");
    Write("notes.txt", "ignored");
    LogCapture log;
    const auto problems = Localization::LoadDirectory(_dir.string());
    // Seven files give five problems: en.json loads and notes.txt is passed over silently. The
    // indexes below rely on problems coming in file name order.
    ASSERT_EQ(problems.size(), 5u);
    EXPECT_NE(problems[0].find("bad1.json: phrases.You: expected a text"), std::string::npos);
    EXPECT_NE(problems[1].find("bad2.json: code: expected a non-empty text"), std::string::npos);
    // Columns count from 1, so column 4 is the 'o' of "not"; the 'n' before it could still begin
    // null.
    EXPECT_NE(problems[2].find("bad3.json: is not valid JSON at line 1, column 4"),
              std::string::npos)
        << problems[2];
    EXPECT_NE(problems[3].find("bad4.json: extra: unknown field"), std::string::npos);
    EXPECT_NE(problems[4].find("bad5.json: decimalSeparator: expected a non-empty text"),
              std::string::npos);
    EXPECT_EQ(log.Lines().size(), 0u) << "the caller says it, once";
    // A rejected table leaves no language behind, even when its name and code were valid.
    EXPECT_EQ(Localization::LanguageNames(), std::vector<std::string>{"English"});
}

// The shipped tables: English and German, each with every phrase the other has, and the phrases
// the game asks for by name.
TEST_F(TextFolder, TheShippedTablesAreCompleteAndAlike) {
    // ZORVIK_SOURCE_DIR must be a string literal, because it is joined to the path by being
    // written next to it.
    EXPECT_TRUE(Localization::LoadDirectory(ZORVIK_SOURCE_DIR "/content/text").empty());
    ASSERT_TRUE(Localization::HasLanguage("English"));
    ASSERT_TRUE(Localization::HasLanguage("German"));
    EXPECT_EQ(Localization::PhraseNames("English"), Localization::PhraseNames("German"));
    for (int i = 0; i < 2; ++i) {
        Localization::SetCurrentLanguage(i == 0 ? "English" : "German");
        for (const char* phrase : {"You", "Ready", "Free", "Mission Completed", "Loading...",
                                   "Daily Login Reward is Ready", "Free Wheel is Ready",
                                   "Come back and get your reward"}) {
            SCOPED_TRACE(phrase);
            // Translate would hide a gap by falling back to English or to the phrase's name, so
            // the check uses FindTranslation.
            EXPECT_TRUE(Localization::FindTranslation(phrase));
        }
    }
    Localization::SetCurrentLanguage("German");
    EXPECT_EQ(Localization::Translate("You", "You"), "Du");
    EXPECT_EQ(Localization::Translate("Day {day}", "", {{"day", "3"}}), "Tag 3");
}

}  // namespace
}  // namespace zorvik
