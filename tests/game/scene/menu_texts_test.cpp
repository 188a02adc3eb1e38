// The menu in every shipped language, headless: each tab's page and each pop-up of the main page
// shows no English text to a player of another language, and a phrase table keeps a text as it
// is in English only where both languages write the word alike.

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/core.h"
#include "engine/core/screen.h"
#include "engine/platform/paths.h"
#include "engine/platform/platform.h"
#include "engine/services/localization.h"
#include "engine/store/store.h"
#include "engine/ui/text.h"
#include "game/bonus/bonus_run_offer.h"
#include "game/core/game_manager.h"
#include "game/menu/accuracy_bonus.h"
#include "game/menu/bottom_menu_controller.h"
#include "game/menu/upgrade_item.h"
#include "game/menu/upgrade_result_panel.h"
#include "game/retention/daily_missions_controller.h"
#include "game/retention/login_rewards_controller.h"
#include "game/retention/wheel_controller.h"
#include "game/scene/main_scene.h"
#include "game/ui/localized_text.h"
#include "tests/game/scene/game_run.h"

namespace zorvik {
namespace {

// Words that German writes as English does.
const std::set<std::string> kSameInGerman = {"Bonus", "Level",  "Level {level}", "Vibration",
                                             "Name",  "Avatar", "Neon"};

// A headless platform whose locale the test can change, since the game picks its language from
// what the device reports. It starts as "en-US"; Build overwrites it before each game is made.
class LocalePlatform : public HeadlessPlatform {
public:
    std::string locale = "en-US";
    std::string Locale() const override { return locale; }
};

class MenuTextsTest : public testing::Test {
protected:
    // No store or scene is made here: the table test needs only the phrase tables, and Build opens
    // a new store for each game. The load must return an empty list, or the tests would judge
    // incomplete tables.
    void SetUp() override {
        Screen::Set(540, 960);
        Platform::SetCurrent(&platform);
        Localization::Reset();
        ASSERT_TRUE(Localization::LoadDirectory(Paths::Content("text")).empty());
    }
    // The scene goes first, while the store, platform and phrase tables it was built on are still
    // in place. Platform holds only a pointer to this fixture's member, so it has to be cleared
    // before the fixture is destroyed.
    void TearDown() override {
        scene.reset();
        Store::Close();
        Platform::SetCurrent(nullptr);
        Localization::Reset();
        Screen::Set(1080, 1920);
    }
    // A fresh game on a device set to `locale`, waiting on the menu.
    void Build(const std::string& locale) {
        // The previous language's scene is dropped before its store is closed, and the new locale
        // is set before StartToMenu builds the game that reads it. A fatal failure inside a helper
        // only leaves that helper, so HasFailure is what stops Build here.
        scene.reset();
        Store::Close();
        Store::OpenInMemory();
        platform.locale = locale;
        scene = std::make_unique<Scene>();
        game = StartToMenu(*scene);
        ASSERT_FALSE(HasFailure());
        Run(1.0f);
    }
    // Steps the scene in fixed sixtieths of a second, so Run(1.2f) is about 72 frames whatever the
    // speed of the machine.
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60) scene->Step(1.0f / 60);
    }
    // The English texts that `language` writes otherwise, or lacks, each as a pattern in which
    // a {token} stands for any value.
    static std::vector<std::regex> EnglishOnly(const std::string& language) {
        // The names tell a phrase that the table lacks from one it translates to the same words. A
        // lacking phrase counts as English without looking at what Translate returns for it.
        const std::vector<std::string> names = Localization::PhraseNames(language);
        const std::set<std::string> translated(names.begin(), names.end());
        std::vector<std::regex> english;
        for (const std::string& phrase : Localization::PhraseNames("English")) {
            // Translate answers in the current language, so each phrase needs two switches. The
            // second leaves `language` current for the comparison and for the next turn of the
            // loop.
            Localization::SetCurrentLanguage("English");
            const std::string inEnglish = Localization::Translate(phrase);
            Localization::SetCurrentLanguage(language);
            // A word both languages write alike is no proof of a missing translation, so it gets
            // no pattern: "Neon" on a German screen is not reported.
            if (translated.count(phrase) && Localization::Translate(phrase) == inEnglish) continue;
            static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
            static const std::regex token(R"(\\\{[^}]*\\\})");
            // Escaping comes before the tokens are replaced, or the ".+" put in for them would be
            // escaped too. "Level {level}" becomes "Level \{level\}", then "Level .+", which
            // matches "Level 12". This is why the token pattern looks for braces with backslashes
            // before them.
            const std::string escaped = std::regex_replace(inEnglish, special, R"(\$&)");
            english.emplace_back(std::regex_replace(escaped, token, ".+"));
        }
        return english;
    }
    // Every text on screen now that reads as one of `english`.
    std::vector<std::string> EnglishShown(const std::vector<std::regex>& english) const {
        // A text counts only when the whole of it matches a pattern, so an English word inside a
        // longer translated sentence is not reported. The result names the object and quotes its
        // text, so that comparing it with an empty list prints what was found.
        std::vector<std::string> found;
        for (const Text* text : scene->FindObjectsOfType<Text>())
            for (const std::regex& pattern : english)
                if (!text->text.empty() && std::regex_match(text->text, pattern)) {
                    found.push_back(text->gameObject.name + ": \"" + text->text + "\"");
                    // One match is enough: a text that fits several English phrases is listed
                    // once.
                    break;
                }
        return found;
    }

    LocalePlatform platform;
    std::unique_ptr<Scene> scene;
    MainScene game;
};

// Reads the tables alone, with no game built. It looks only at phrases a table contains; a phrase
// missing from a table is caught by the label check at the end of the next test.
TEST_F(MenuTextsTest, ATableKeepsTheEnglishTextOnlyForWordsBothLanguagesShare) {
    for (const std::string& language : Localization::LanguageNames()) {
        if (language == Localization::kDefaultLanguage) continue;
        SCOPED_TRACE(language);
        ASSERT_TRUE(Localization::SetCurrentLanguage(language));
        for (const std::string& phrase : Localization::PhraseNames(language)) {
            // Set again for each phrase, because the turn before it ended in English.
            ASSERT_TRUE(Localization::SetCurrentLanguage(language));
            const std::string translated = Localization::Translate(phrase);
            ASSERT_TRUE(Localization::SetCurrentLanguage("English"));
            if (translated == Localization::Translate(phrase)) {
                // The exception holds for German alone: "Avatar" left as it is passes there and
                // fails in any other language's table.
                EXPECT_TRUE(language == "German" && kSameInGerman.count(phrase))
                    << "\"" << phrase << "\" is left in English";
            }
        }
    }
}

// For each table but the English one, builds a new game and walks it through tabs, pop-ups,
// upgrade cards, the bonus run's offer and the bonus stop, looking for English after each move. A
// failed EXPECT lets the walk go on; a failed ASSERT in this body ends it for the remaining
// languages too.
TEST_F(MenuTextsTest, EveryPageAndPopUpOfTheMenuShowsThePlayersLanguage) {
    // Each table is <code>.json; a device set to that code plays in its language.
    for (const auto& file : std::filesystem::directory_iterator(Paths::Content("text"))) {
        const std::string code = file.path().stem().string();
        if (code == "en") continue;
        SCOPED_TRACE(code);
        Build(code);
        // The language is read back from the game rather than set, so a code that the game does
        // not recognise and answers with the default fails on the next line.
        const std::string language = Localization::CurrentLanguage();
        ASSERT_NE(language, Localization::kDefaultLanguage);
        const std::vector<std::regex> english = EnglishOnly(language);
        // EnglishOnly switches languages while it works. The player's language is put back before
        // the next frame is stepped, so no page is drawn in English because of the test itself.
        ASSERT_TRUE(Localization::SetCurrentLanguage(language));
        BottomMenuController* bar = scene->FindObjectOfType<BottomMenuController>();
        ASSERT_NE(bar, nullptr);
        // Home last: the pop-ups below open from its page.
        const std::vector<std::pair<std::string, void (BottomMenuController::*)()>> tabs = {
            {"shop", &BottomMenuController::OnShopButtonClicked},
            {"inventory", &BottomMenuController::OnInventoryButtonClicked},
            {"upgrade", &BottomMenuController::OnUpgradeButtonClicked},
            {"events", &BottomMenuController::OnEventButtonClicked},
            {"home", &BottomMenuController::OnMenuButtonClicked},
        };
        for (const auto& [name, press] : tabs) {
            (bar->*press)();
            Run(1.2f);
            EXPECT_EQ(EnglishShown(english), std::vector<std::string>{})
                << "the " << name << " tab";
        }
        // The buttons belong to this language's scene, so the pointers hold only until the next
        // Build destroys it.
        struct PopUp {
            const char* name;
            Button* opener;
            Button* closer;
        };
        const PopUp popUps[] = {
            {"login rewards", game.retention.loginRewards->loginRewardsButton.Get(),
             game.retention.loginRewards->closeButton.Get()},
            {"wheel", game.retention.wheel->wheelButton.Get(),
             game.retention.wheel->quitButton.Get()},
            {"missions", game.retention.dailyMissions->dailyMissionsButton.Get(),
             game.retention.dailyMissions->closeButton.Get()},
        };
        for (const PopUp& popUp : popUps) {
            ASSERT_TRUE(popUp.opener && popUp.closer) << popUp.name;
            // Raising the button's own event takes the path a tap takes, so the link from button
            // to pop-up is covered as well. Closing it the same way leaves the home page clear for
            // the next one.
            popUp.opener->onClick.Raise();
            Run(1.2f);
            EXPECT_EQ(EnglishShown(english), std::vector<std::string>{}) << popUp.name;
            popUp.closer->onClick.Raise();
            Run(0.6f);
        }

        // The card of an upgrade won on the upgrade page, for each upgrade there is.
        (bar->*tabs[2].second)();
        // The tabs are picked by position, here the third for upgrades and below the last for
        // home, so reordering the list above changes which pages these calls open.
        Run(1.2f);
        UpgradeResultPanel* card = scene->FindObjectOfType<UpgradeResultPanel>(true);
        ASSERT_NE(card, nullptr);
        for (UpgradeItem* item : scene->FindObjectsOfType<UpgradeItem>()) {
            // The card is filled straight from the item, so nothing has to be won first. Hiding it
            // at the end of each turn lets the next item start from a closed card.
            card->Show(*item);
            Run(0.2f);
            EXPECT_EQ(EnglishShown(english), std::vector<std::string>{})
                << "the card of " << item->gameObject.name;
            card->HideStatic();
        }
        (bar->*tabs.back().second)();
        Run(1.2f);

        BonusRunOffer* run = scene->FindObjectOfType<BonusRunOffer>(true);
        ASSERT_NE(run, nullptr);
        run->Open();
        Run(0.6f);
        EXPECT_EQ(EnglishShown(english), std::vector<std::string>{}) << "the bonus run's offer";
        run->Close();

        // The bonus stop, its needle swinging and then stopped, with the grade it earned.
        AccuracyBonus* stop = scene->FindObjectOfType<AccuracyBonus>();
        ASSERT_NE(stop, nullptr);
        stop->Open();
        Run(0.6f);
        EXPECT_EQ(EnglishShown(english), std::vector<std::string>{}) << "the bonus stop";
        ASSERT_TRUE(stop->stopArea);
        // The needle is stopped after about 36 frames, so only the grade for that moment is read
        // on screen.
        stop->stopArea->onClick.Raise();
        Run(0.3f);
        EXPECT_EQ(EnglishShown(english), std::vector<std::string>{}) << "the bonus stop's grade";
        Run(2);
        EXPECT_EQ(EnglishShown(english), std::vector<std::string>{}) << "the bonus stop, used";

        // Whatever else the game may show: every label's phrase is in this table.
        const std::vector<std::string> names = Localization::PhraseNames(language);
        // This asks only that the phrase has an entry; whether the entry is still English is the
        // table test's concern. A label with an empty phrase has nothing to look up and passes.
        const std::set<std::string> known(names.begin(), names.end());
        for (const LocalizedText* label : scene->FindObjectsOfType<LocalizedText>(true))
            EXPECT_TRUE(label->phrase.empty() || known.count(label->phrase))
                << "\"" << label->phrase << "\"";
    }
}

}  // namespace
}  // namespace zorvik
