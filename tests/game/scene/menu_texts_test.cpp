// The menu in every shipped language, headless: each tab's page and each pop-up of the main page
// shows no English text to a player of another language, and a phrase table keeps a text as it
// is in English only where both languages write the word alike.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/core/screen.h"
#include "engine/platform/paths.h"
#include "engine/platform/platform.h"
#include "engine/services/localization.h"
#include "engine/store/store.h"
#include "engine/ui/text.h"
#include "game/core/game_manager.h"
#include "game/menu/bottom_menu_controller.h"
#include "game/retention/daily_missions_controller.h"
#include "game/retention/login_rewards_controller.h"
#include "game/retention/wheel_controller.h"
#include "game/scene/main_scene.h"
#include "game/ui/localized_text.h"

namespace zorvik {
namespace {

// Words that German writes as English does.
const std::set<std::string> kSameInGerman = {"Bonus", "Level",  "Level {level}", "Vibration",
                                             "Name",  "Avatar", "Neon"};

class LocalePlatform : public HeadlessPlatform {
public:
    std::string locale = "en-US";
    std::string Locale() const override { return locale; }
};

class MenuTextsTest : public testing::Test {
protected:
    void SetUp() override {
        Screen::Set(540, 960);
        Platform::SetCurrent(&platform);
        Localization::Reset();
        ASSERT_TRUE(Localization::LoadDirectory(Paths::Content("text")).empty());
    }
    void TearDown() override {
        scene.reset();
        Store::Close();
        Platform::SetCurrent(nullptr);
        Localization::Reset();
        Screen::Set(1080, 1920);
    }
    // A fresh game on a device set to `locale`, waiting on the menu.
    void Build(const std::string& locale) {
        scene.reset();
        Store::Close();
        Store::OpenInMemory();
        platform.locale = locale;
        scene = std::make_unique<Scene>();
        MainSceneOptions options;
        options.contentDir = Paths::ContentDirectory();
        options.withSound = false;
        game = BuildMainScene(*scene, options);
        ASSERT_TRUE(game.fatalErrors.empty()) << game.fatalErrors.front();
        scene->Start();
        for (int i = 0; i < 60 * 20 && game.gameManager->CurrentGameState() != GameState::Menu; ++i)
            scene->Step(1.0f / 60);
        ASSERT_EQ(game.gameManager->CurrentGameState(), GameState::Menu);
        Run(1.0f);
    }
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60) scene->Step(1.0f / 60);
    }
    // The English texts that `language` writes otherwise, or lacks.
    static std::set<std::string> EnglishOnly(const std::string& language) {
        const std::vector<std::string> names = Localization::PhraseNames(language);
        const std::set<std::string> translated(names.begin(), names.end());
        std::set<std::string> english;
        for (const std::string& phrase : Localization::PhraseNames("English")) {
            Localization::SetCurrentLanguage("English");
            const std::string inEnglish = Localization::Translate(phrase);
            Localization::SetCurrentLanguage(language);
            if (!translated.count(phrase) || Localization::Translate(phrase) != inEnglish)
                english.insert(inEnglish);
        }
        return english;
    }
    // Every text on screen now that is one of `english`.
    std::vector<std::string> EnglishShown(const std::set<std::string>& english) const {
        std::vector<std::string> found;
        for (const Text* text : scene->FindObjectsOfType<Text>())
            if (english.count(text->text))
                found.push_back(text->gameObject.name + ": \"" + text->text + "\"");
        return found;
    }

    LocalePlatform platform;
    std::unique_ptr<Scene> scene;
    MainScene game;
};

TEST_F(MenuTextsTest, ATableKeepsTheEnglishTextOnlyForWordsBothLanguagesShare) {
    for (const std::string& language : Localization::LanguageNames()) {
        if (language == Localization::kDefaultLanguage) continue;
        SCOPED_TRACE(language);
        ASSERT_TRUE(Localization::SetCurrentLanguage(language));
        for (const std::string& phrase : Localization::PhraseNames(language)) {
            ASSERT_TRUE(Localization::SetCurrentLanguage(language));
            const std::string translated = Localization::Translate(phrase);
            ASSERT_TRUE(Localization::SetCurrentLanguage("English"));
            if (translated == Localization::Translate(phrase)) {
                EXPECT_TRUE(language == "German" && kSameInGerman.count(phrase))
                    << "\"" << phrase << "\" is left in English";
            }
        }
    }
}

TEST_F(MenuTextsTest, EveryPageAndPopUpOfTheMenuShowsThePlayersLanguage) {
    // Each table is <code>.json; a device set to that code plays in its language.
    for (const auto& file : std::filesystem::directory_iterator(Paths::Content("text"))) {
        const std::string code = file.path().stem().string();
        if (code == "en") continue;
        SCOPED_TRACE(code);
        Build(code);
        const std::string language = Localization::CurrentLanguage();
        ASSERT_NE(language, Localization::kDefaultLanguage);
        const std::set<std::string> english = EnglishOnly(language);
        ASSERT_TRUE(Localization::SetCurrentLanguage(language));
        BottomMenuController* bar = scene->FindObjectOfType<BottomMenuController>();
        ASSERT_NE(bar, nullptr);
        const std::map<std::string, void (BottomMenuController::*)()> tabs = {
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
            popUp.opener->onClick.Raise();
            Run(1.2f);
            EXPECT_EQ(EnglishShown(english), std::vector<std::string>{}) << popUp.name;
            popUp.closer->onClick.Raise();
            Run(0.6f);
        }
    }
}

}  // namespace
}  // namespace zorvik
