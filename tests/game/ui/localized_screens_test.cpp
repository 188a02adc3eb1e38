// The screens in the player's language. They are built before the scene wakes and reads the
// device's language, so a German phone must still see German labels once the screens come up;
// and every text a screen, a loading tip or a stage shows must be in every phrase table.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/core.h"
#include "engine/core/screen.h"
#include "engine/platform/platform.h"
#include "engine/services/localization.h"
#include "engine/services/localization_component.h"
#include "engine/store/store.h"
#include "engine/tween/tween.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/ui_factory.h"
#include "game/core/game_manager.h"
#include "game/ui/hud_builders.h"
#include "game/ui/localized_dropdown.h"
#include "game/ui/localized_text.h"
#include "game/ui/ui_shell_builder.h"

namespace zorvik {
namespace {

// Builds the game's screens in English, starts the scene under a chosen device locale and compares
// the labels with the phrase tables from the content directory. SetUp loads the tables and
// settings, Build makes a scene from them, Show brings a panel up for a frame, and TextAt then
// reads a label by its path. One test instead gathers phrases from labels, dropdowns, tips and
// stage files and looks each up in every loaded language. The current platform, the localization
// and the store are static state, so SetUp prepares them and TearDown clears them again.
constexpr float kFrame = 1.0f / 60.0f;
// Adjacent literals are joined by the compiler, so the build has to define ZORVIK_SOURCE_DIR as a
// quoted string.
const std::string kContent = ZORVIK_SOURCE_DIR "/content";

// Stands in for the device: Build writes the locale here before the scene starts and asks for it.
class LocalePlatform : public HeadlessPlatform {
public:
    std::string locale;
    std::string Locale() const override { return locale; }
};

class LocalizedScreensTest : public testing::Test {
protected:
    void SetUp() override {
        Store::OpenInMemory();
        Screen::Set(1080, 1920);
        Screen::SetSafeArea({0, 0, 1080, 1920});
        Platform::SetCurrent(&platform);
        // Starts from no tables and no chosen language, so nothing carries over from a test that
        // ran earlier in the same process.
        Localization::Reset();
        ASSERT_TRUE(Localization::LoadDirectory(kContent + "/text").empty());
        ContentErrors errors;
        auto shellContent = UiShellContent::LoadDefault(errors);
        auto hudSettings = HudSettings::Load(kContent + "/ui/hud.json", errors);
        ASSERT_TRUE(shellContent && hudSettings) << errors.Summary();
        // Kept as copies in the fixture, so a test can change them before it calls Build, as the
        // loading tip test does.
        content = *shellContent;
        hud = *hudSettings;
    }
    void TearDown() override {
        // The scene goes first, while the platform, localization and store that its components may
        // use are still in place. The platform is then unset because it is a member of this
        // fixture and dies with it.
        scene.reset();
        Platform::SetCurrent(nullptr);
        Localization::Reset();
        Store::Close();
    }

    // Every screen of the game on one canvas, built while the language is still the default;
    // the device's language is read when the scene wakes, as in the game.
    void Build(const std::string& deviceLocale) {
        // Must be set before scene->Start below, which is when the locale is read.
        platform.locale = deviceLocale;
        ASSERT_TRUE(Localization::SetCurrentLanguage("English"));
        // Replaces the scene of an earlier Build, so one test can build twice; the panels of the
        // old scene are gone from here on.
        scene.emplace();
        manager = &scene->CreateGameObject("GameManager").AddComponent<GameManager>();
        scene->CreateGameObject("Localization").AddComponent<LocalizationComponent>();
        Canvas& canvas = ui::CreateCanvas(*scene);
        shell.emplace(BuildUIShell(*scene, canvas, content));
        gameplay = &BuildGameplayPanel(*scene, canvas.transform, hud);
        success = &BuildFinishSuccessPanel(*scene, canvas.transform, hud, nullptr);
        fail = &BuildFinishFailPanel(*scene, canvas.transform, hud);
        scene->Start();
        // Done after Start, which may have begun them, so that the intro's tweens do not run on
        // while a test brings up panels itself.
        tween::Kill(shell->introPanel, false);
        scene->Step(kFrame);
    }
    // Brings `panel` up as its owner would and lets a frame pass.
    void Show(UIPanel& panel) {
        panel.ShowPanel();
        scene->Step(kFrame);
    }
    // A missing object or Text is reported with its path and gives an empty string, so a loop over
    // many labels goes on to the next one.
    static std::string TextAt(Component& root, const char* path) {
        Transform* found = root.transform.Find(path);
        EXPECT_NE(found, nullptr) << path;
        const Text* text = found ? found->gameObject.GetComponent<Text>() : nullptr;
        EXPECT_NE(text, nullptr) << path;
        return text ? text->text : std::string();
    }

    LocalePlatform platform;
    UiShellContent content;
    HudSettings hud;
    std::optional<Scene> scene;
    // These pointers lead into the current scene, which owns the objects. They are null until
    // Build and are set anew by each call.
    GameManager* manager = nullptr;
    std::optional<UiShell> shell;
    GameplayPanel* gameplay = nullptr;
    FinishSuccessPanel* success = nullptr;
    FinishFailPanel* fail = nullptr;
};

TEST_F(LocalizedScreensTest, AGermanDeviceSeesGermanLabelsOnEveryScreen) {
    Build("de-DE");
    // Checked first, so a locale that is not matched to its table shows up as one failure rather
    // than one for each label.
    ASSERT_EQ(Localization::CurrentLanguage(), "German");
    Show(shell->menu.panel);
    Show(shell->settingsPanel);
    Show(shell->noConnectionPanel);
    Show(*gameplay);
    // The test switches this card on itself, so that its two labels come up and take their text
    // like the rest.
    gameplay->powersTutorial->gameObject.SetActive(true);
    Show(*success);
    Show(*fail);
    Show(shell->introPanel);

    struct Case {
        Component* root;
        const char* path;
        const char* german;
    };
    // The expected texts are compared byte for byte, so the umlauts in this source must stay in
    // the same encoding as in the phrase tables.
    const Case cases[] = {
        {&shell->introPanel, "Tagline", "Tippen, kombinieren, lossegeln!"},
        {&shell->menu.panel, "MainMenuPage/SafeArea/StartButton/Label", "Spielen"},
        {&shell->menu.panel, "MainMenuPage/SafeArea/TapToStartText", "Tippen zum Spielen"},
        {&shell->settingsPanel, "Card/Header/Title", "Einstellungen"},
        {&shell->settingsPanel, "Card/Sound Label", "Ton"},
        {&shell->settingsPanel, "Card/Graphics Label", "Grafik"},
        {&shell->settingsPanel, "Card/PrivacyPolicyButton/Label", "Datenschutz"},
        {&shell->noConnectionPanel, "Card/Header/Title", "Keine Verbindung"},
        {&shell->noConnectionPanel, "Card/Message", "Bitte prüfe deine Internetverbindung"},
        {&shell->noConnectionPanel, "Card/RetryButton/Label", "Erneut versuchen"},
        {gameplay, "SafeArea/UndoButton/Name", "Zurück"},
        {gameplay, "SafeArea/ShuffleButton/Name", "Mischen"},
        {gameplay, "PowersTutorial/Card/Title/Label", "Neue Kräfte!"},
        {gameplay, "PowersTutorial/Card/Button/Label", "Verstanden!"},
        {success, "Content/Title/Label", "Level geschafft"},
        {success, "Content/ContinueButton/Label", "Weiter"},
        {success, "Content/RewardMultiplier/SkipButton/Label", "Nein danke"},
        {fail, "Content/Card/Title/Label", "Level verloren"},
        {fail, "Content/Card/RetryButton/Label", "Nochmal versuchen"},
        {fail, "Content/Card/PassButton/Label", "Level überspringen"},
    };
    for (const Case& c : cases) EXPECT_EQ(TextAt(*c.root, c.path), c.german) << c.path;

    Transform* list = shell->settingsPanel.transform.Find("Card/QualityDropdown");
    ASSERT_NE(list, nullptr);
    std::vector<std::string> options;
    for (const Dropdown::OptionData& option : list->gameObject.GetComponent<Dropdown>()->options)
        options.push_back(option.text);
    // Compared as a list, so the options must keep their order, lowest quality first, as well as
    // their translation.
    EXPECT_EQ(options, (std::vector<std::string>{"Niedrig", "Mittel", "Hoch"}));
}

// A build that switches the language off shows English whatever the device says; the labels
// follow the language each time they come up.
TEST_F(LocalizedScreensTest, LabelsFollowTheLanguageEachTimeTheyComeUp) {
    Build("de-DE");
    Show(shell->settingsPanel);
    EXPECT_EQ(TextAt(shell->settingsPanel, "Card/Header/Title"), "Einstellungen");
    // Hidden first, so that the next Show is a real coming up; the label is expected to change
    // then, after the language was switched.
    shell->settingsPanel.HidePanel(true);
    ASSERT_TRUE(Localization::SetCurrentLanguage("English"));
    Show(shell->settingsPanel);
    EXPECT_EQ(TextAt(shell->settingsPanel, "Card/Header/Title"), "Settings");

    // Build sets English before it starts the scene, so a locale without a table has to leave that
    // choice alone.
    Build("fr-FR");  // no French table: the default language
    Show(*fail);
    EXPECT_EQ(TextAt(*fail, "Content/Card/RetryButton/Label"), "Try Again");
}

// Every tutorial text of the shipped stages, wherever it sits in a stage file.
void CollectTutorialTexts(const nlohmann::json& node, std::set<std::string>& out) {
    if (node.is_object()) {
        for (const auto& [key, value] : node.items()) {
            // Other types and empty texts are not collected, since there is nothing to translate
            // in them.
            if (key == "tutorialText" && value.is_string() && !value.get<std::string>().empty())
                out.insert(value.get<std::string>());
            // Goes into every value whatever its key, so the depth at which a stage keeps its text
            // does not matter. A plain string or number ends the descent.
            CollectTutorialTexts(value, out);
        }
    } else if (node.is_array()) {
        for (const auto& value : node) CollectTutorialTexts(value, out);
    }
}

TEST_F(LocalizedScreensTest, EveryShownTextIsInEveryPhraseTable) {
    Build("en-US");
    // Labels, tips and tutorial texts can share one set because the English text is itself the
    // name looked up in a table.
    std::set<std::string> phrases;
    for (const LocalizedText* label : scene->FindObjectsOfType<LocalizedText>(true))
        phrases.insert(label->phrase);
    for (const LocalizedDropdown* list : scene->FindObjectsOfType<LocalizedDropdown>(true))
        phrases.insert(list->phrases.begin(), list->phrases.end());
    // Counted before the tips and stage texts are added, so these cannot make up for screens whose
    // labels are not localized.
    EXPECT_GE(phrases.size(), 20u) << "the screens' labels are localized";
    phrases.insert(content.loading.tips.begin(), content.loading.tips.end());
    std::set<std::string> stageTexts;
    for (const auto& entry : std::filesystem::directory_iterator(kContent + "/levels")) {
        std::ifstream file(entry.path());
        // With exceptions turned off, text that does not parse gives a discarded value, which is
        // neither object nor array and so adds nothing.
        CollectTutorialTexts(nlohmann::json::parse(file, nullptr, false), stageTexts);
    }
    // Without this, finding no tutorial text at all would let the check below pass without having
    // looked at any.
    EXPECT_FALSE(stageTexts.empty());
    phrases.insert(stageTexts.begin(), stageTexts.end());

    for (const std::string& language : Localization::LanguageNames()) {
        const std::vector<std::string> names = Localization::PhraseNames(language);
        const std::set<std::string> known(names.begin(), names.end());
        // Uses EXPECT, so one run lists all missing phrases of all languages.
        for (const std::string& phrase : phrases)
            EXPECT_TRUE(known.count(phrase)) << language << " lacks \"" << phrase << "\"";
    }
}

// Texts that the panels set while they run are translated as they are shown.
TEST_F(LocalizedScreensTest, LoadingTipsAreShownInThePlayersLanguage) {
    // Changed before Build, which hands the content to the shell. With a single tip it is certain
    // which one the panel will show.
    content.loading.tips = {"Shuffle deals the colours out again."};
    Build("de-DE");
    // The loading panel is brought up by the change of state here, not by Show, so its text is set
    // along the way the game takes.
    manager->ChangeCurrentGameState(GameState::Loading, nullptr);
    scene->Step(kFrame);
    EXPECT_EQ(shell->loadingPanel.loadingInfo->text, "Mischen verteilt die Farben neu.");
}

}  // namespace
}  // namespace zorvik
