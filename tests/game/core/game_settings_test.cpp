/*
 * Follows the feature switches from the JSON file to the scene they act on. The first tests read
 * and write the settings and check that a bad file yields errors and the defaults. The later ones
 * hand settings to a handler in a small scene, start it, and look at which objects are inactive,
 * whether audio may play and which language is chosen. Localization and the current platform are
 * global, so the handler fixture sets them up before each test and resets them afterwards.
 */
#include "game/core/game_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/platform/platform.h"
#include "engine/services/localization.h"
#include "engine/services/localization_component.h"
#include "game/core/bottom_menu_switch.h"
#include "game/core/game_settings_handler.h"
#include "game/feedback/audio_controller.h"

namespace zorvik {
namespace {

// The valid starting point for the reading tests. Each parses its own copy and changes that, so
// one test's edits do not reach another.
const char* kAllOn = R"({
    "isLeaderboardActive": true, "isNotificationActive": true, "isWheelOfFortuneActive": true,
    "isDailyRewardActive": true, "isLoginRewardActive": true, "isGemActive": true,
    "isRatingActive": true, "isLocalizationActive": true, "isAudioServiceActive": true,
    "isBottomMenuActive": true })";

TEST(GameSettingsTest, TheShippedFileIsValid) {
    ContentErrors errors;
    // Reads the real content file from the source tree. Only its validity is checked, so switching
    // a feature in it does not break this test.
    const GameSettings settings =
        LoadGameSettings(ZORVIK_SOURCE_DIR "/content/game_settings.json", errors);
    EXPECT_FALSE(errors.HasErrors()) << errors.Summary();
    (void)settings;
}

TEST(GameSettingsTest, EverySwitchIsReadByItsName) {
    auto json = nlohmann::json::parse(kAllOn);
    json["isGemActive"] = false;
    json["isBottomMenuActive"] = false;
    ContentErrors errors;
    const auto settings = ReadGameSettings(json, "game_settings.json", errors);
    ASSERT_TRUE(settings) << errors.Summary();
    // A default GameSettings has every switch on, so only the two that were edited are set here.
    GameSettings expected;
    expected.isGemActive = false;
    expected.isBottomMenuActive = false;
    EXPECT_EQ(*settings, expected);

    nlohmann::json written;
    WriteJson(written, expected);
    // Writing must give back exactly the keys and values that were read; a switch left out by the
    // writer, or written under another name, fails here.
    EXPECT_EQ(written, json);
}

// A bad file is one clear message naming the file and the field, and every feature stays on.
TEST(GameSettingsTest, BadFilesAreReportedAndTheDefaultsUsed) {
    // One way to spoil a valid file, and a piece of text the resulting error must contain.
    struct Case {
        std::string name;
        std::function<void(nlohmann::json&)> edit;
        std::string message;
    };
    // A 0 is refused, not read as false. The misspelt case adds a key while the right ones all
    // stay, so its single error is about the unknown name alone.
    const Case cases[] = {
        {"wrong type", [](auto& j) { j["isRatingActive"] = 0; },
         "game_settings.json: isRatingActive: expected true or false, found the number 0"},
        {"missing", [](auto& j) { j.erase("isGemActive"); },
         "game_settings.json: isGemActive: is missing"},
        {"misspelt", [](auto& j) { j["isGemsActive"] = false; }, "isGemsActive"},
        {"not an object", [](auto& j) { j = nlohmann::json::array(); }, "game_settings.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto json = nlohmann::json::parse(kAllOn);
        // Makes the file differ from the defaults in a valid field. If the loader kept the good
        // part of a bad file, the comparison with GameSettings{} below would fail.
        json["isLeaderboardActive"] = false;
        c.edit(json);
        ContentErrors errors;
        EXPECT_FALSE(ReadGameSettings(json, "game_settings.json", errors));
        // Must stop the test when it fails, since the first error is indexed right after.
        ASSERT_EQ(errors.Errors().size(), 1u) << errors.Summary();
        EXPECT_NE(errors.Errors()[0].ToString().find(c.message), std::string::npos)
            << errors.Errors()[0].ToString();

        // Through the file: one error, and nothing of the bad file is used.
        const auto path = std::filesystem::temp_directory_path() / "zorvik_game_settings.json";
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before it is loaded.
        std::ofstream(path) << json.dump();
        ContentErrors fileErrors;
        EXPECT_EQ(LoadGameSettings(path.string(), fileErrors, "game_settings.json"),
                  GameSettings{});
        EXPECT_EQ(fileErrors.Errors().size(), 1u);
        std::filesystem::remove(path);
    }
}

TEST(GameSettingsTest, AnUnreadableFileGivesTheDefaults) {
    ContentErrors errors;
    EXPECT_EQ(LoadGameSettings("/nonexistent/game_settings.json", errors, "game_settings.json"),
              GameSettings{});
    ASSERT_TRUE(errors.HasErrors());
    EXPECT_NE(errors.Summary().find("game_settings.json"), std::string::npos);
}

// Pins the device locale, so language detection gives the same answer on every machine. "de-DE"
// has to be matched to the language registered as "de".
class GermanPlatform : public HeadlessPlatform {
public:
    std::string Locale() const override { return "de-DE"; }
};

// A scene with every feature object the handler knows, as the main scene has them.
class FeatureScene {
public:
    // These names are the object names, the map keys and the order in which Inactive reports. A
    // new entry also needs its line in the constructor, or the handler will not know the object.
    static constexpr const char* kObjects[] = {
        "leaderboard",          "leaderboardButton", "notificationManager", "wheelOfFortune",
        "wheelOfFortuneButton", "dailyReward",       "dailyRewardButton",   "loginReward",
        "loginRewardButton",    "gemPanel",          "rateUsPanel",         "bottomMenu"};

    // Every field of the handler is filled before the scene starts, because starting the scene is
    // what applies the switches.
    explicit FeatureScene(const GameSettings& settings) : _settings(settings) {
        for (const char* name : kObjects) _objects[name] = &_scene.CreateGameObject(name);
        localization =
            &_scene.CreateGameObject("Localization").AddComponent<LocalizationComponent>();
        audio = &_scene.CreateGameObject("AudioController").AddComponent<AudioController>();
        auto& handler =
            _scene.CreateGameObject("GameSettingsHandler").AddComponent<GameSettingsHandler>();
        // Points at the member copy, not at the parameter: a caller may pass a temporary, and the
        // handler keeps only the pointer.
        handler.gameSettings = &_settings;
        handler.leaderboard = _objects["leaderboard"];
        handler.leaderboardButton = _objects["leaderboardButton"];
        handler.notificationManager = _objects["notificationManager"];
        handler.wheelOfFortune = _objects["wheelOfFortune"];
        handler.wheelOfFortuneButton = _objects["wheelOfFortuneButton"];
        handler.dailyReward = _objects["dailyReward"];
        handler.dailyRewardButton = _objects["dailyRewardButton"];
        handler.loginReward = _objects["loginReward"];
        handler.loginRewardButton = _objects["loginRewardButton"];
        handler.gemPanel = _objects["gemPanel"];
        handler.rateUsPanel = _objects["rateUsPanel"];
        handler.bottomMenu = _objects["bottomMenu"];
        handler.localization = localization;
        handler.audioController = audio;
        _scene.Start();
    }

    // Lists what is switched off in the order of kObjects, with "Localization" last; the tests
    // compare whole vectors, so that order matters. The audio object is left out because its
    // switch shows in CanPlay and not in the active flag.
    std::vector<std::string> Inactive() const {
        std::vector<std::string> names;
        for (const char* name : kObjects)
            if (!_objects.at(name)->IsActiveSelf()) names.push_back(name);
        if (!localization->gameObject.IsActiveSelf()) names.push_back("Localization");
        return names;
    }

    LocalizationComponent* localization = nullptr;
    AudioController* audio = nullptr;

private:
    Scene _scene;
    GameSettings _settings;
    std::map<std::string, GameObject*> _objects;
};

class GameSettingsHandlerTest : public ::testing::Test {
protected:
    // Each language translates the same key differently, so a single lookup shows which one is in
    // use.
    void SetUp() override {
        Platform::SetCurrent(&_platform);
        Localization::Reset();
        Localization::AddLanguage({"English", "en", {{"Ready", "Ready"}}});
        Localization::AddLanguage({"German", "de", {{"Ready", "Bereit"}}});
    }
    void TearDown() override {
        // The platform is a member of the fixture, so the global pointer to it must be cleared
        // before the fixture goes.
        Platform::SetCurrent(nullptr);
        Localization::Reset();
    }
    GermanPlatform _platform;
};

TEST_F(GameSettingsHandlerTest, AllOnChangesNothingButDetectsTheLanguage) {
    // Starts from the opposite mode, so finding DeviceLocale afterwards proves that the handler
    // set it.
    Localization::SetDetectionMode(Localization::DetectionMode::None);
    FeatureScene scene{GameSettings{}};
    EXPECT_TRUE(scene.Inactive().empty());
    EXPECT_EQ(Localization::GetDetectionMode(), Localization::DetectionMode::DeviceLocale);
    EXPECT_EQ(Localization::CurrentLanguage(), "German");
    EXPECT_EQ(Localization::Translate("Ready"), "Bereit");
    EXPECT_TRUE(scene.audio->CanPlay());
}

TEST_F(GameSettingsHandlerTest, EachSwitchTakesOutOnlyItsOwnObjects) {
    struct Case {
        const char* name;
        // A pointer to the switch's member, so one loop can turn off a different field for each
        // row.
        bool GameSettings::*which;
        std::vector<std::string> inactive;
    };
    // The audio row expects no inactive object: that switch silences the controller but leaves its
    // object active.
    const Case cases[] = {
        {"leaderboard", &GameSettings::isLeaderboardActive, {"leaderboard", "leaderboardButton"}},
        {"notifications", &GameSettings::isNotificationActive, {"notificationManager"}},
        {"wheel",
         &GameSettings::isWheelOfFortuneActive,
         {"wheelOfFortune", "wheelOfFortuneButton"}},
        {"daily", &GameSettings::isDailyRewardActive, {"dailyReward", "dailyRewardButton"}},
        {"login", &GameSettings::isLoginRewardActive, {"loginReward", "loginRewardButton"}},
        {"gems", &GameSettings::isGemActive, {"gemPanel"}},
        {"rating", &GameSettings::isRatingActive, {"rateUsPanel"}},
        {"bottom menu", &GameSettings::isBottomMenuActive, {"bottomMenu"}},
        {"localization", &GameSettings::isLocalizationActive, {"Localization"}},
        {"audio", &GameSettings::isAudioServiceActive, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameSettings settings;
        settings.*c.which = false;
        FeatureScene scene{settings};
        EXPECT_EQ(scene.Inactive(), c.inactive);
        // True for each row but the audio one, so the other switches are also shown to leave sound
        // alone.
        EXPECT_EQ(scene.audio->CanPlay(), c.which != &GameSettings::isAudioServiceActive);
    }
}

// With localization off the game shows English whatever the device says.
TEST_F(GameSettingsHandlerTest, LocalizationOffSelectsEnglishAndStopsDetection) {
    // German is chosen first, so English afterwards is the handler's doing and not just the
    // language the test began with.
    ASSERT_TRUE(Localization::SetCurrentLanguage("German"));
    GameSettings settings;
    settings.isLocalizationActive = false;
    FeatureScene scene{settings};
    EXPECT_EQ(Localization::GetDetectionMode(), Localization::DetectionMode::None);
    EXPECT_EQ(Localization::CurrentLanguage(), "English");
    EXPECT_EQ(Localization::Translate("Ready"), "Ready");
    Localization::DetectLanguage();  // detection is off: the device locale is not consulted
    EXPECT_EQ(Localization::CurrentLanguage(), "English");
}

TEST_F(GameSettingsHandlerTest, EverythingOffLeavesNoFeatureObjectActive) {
    GameSettings settings;
    // The switches are listed by hand; a new one has to be added here to be covered.
    for (bool* which : {&settings.isLeaderboardActive, &settings.isNotificationActive,
                        &settings.isWheelOfFortuneActive, &settings.isDailyRewardActive,
                        &settings.isLoginRewardActive, &settings.isGemActive,
                        &settings.isRatingActive, &settings.isLocalizationActive,
                        &settings.isAudioServiceActive, &settings.isBottomMenuActive})
        *which = false;
    FeatureScene scene{settings};
    // Twelve feature objects and the localization object make thirteen.
    EXPECT_EQ(scene.Inactive().size(), std::size(FeatureScene::kObjects) + 1);
    EXPECT_FALSE(scene.audio->CanPlay());
}

TEST_F(GameSettingsHandlerTest, MissingReferencesAreSkipped) {
    Scene scene;
    GameSettings settings;
    settings.isLeaderboardActive = false;
    settings.isLocalizationActive = false;
    settings.isAudioServiceActive = false;
    settings.isBottomMenuActive = false;
    // Only the settings are given and every object reference stays null. The language is still set
    // to English, since that goes through the global Localization and needs no object.
    auto& handler = scene.CreateGameObject("Handler").AddComponent<GameSettingsHandler>();
    handler.gameSettings = &settings;
    scene.Start();
    EXPECT_EQ(Localization::CurrentLanguage(), "English");
    // Added after the start, so the frame below is stepped with a handler that has neither
    // settings nor objects.
    scene.CreateGameObject("Unset").AddComponent<GameSettingsHandler>();  // no settings at all
    scene.Step(0.016f);
}

// Stands for the bar's controller below the bar's object: it notes whether it was told to stand
// down, and whether its object was already out by then.
class BarController : public Component, public BottomMenuSwitch {
public:
    int calls = 0;
    // Starts as true, so with the bar switched off the test fails both when the call comes too
    // early and when it never comes.
    bool activeWhenCalled = true;
    bool woke = false;
    void DisablePanel() override {
        ++calls;
        // Asks about the hierarchy because the controller sits on a child: switching the bar off
        // leaves the child's own flag on.
        activeWhenCalled = gameObject.IsActiveInHierarchy();
    }

protected:
    void Awake() override { woke = true; }
};

TEST_F(GameSettingsHandlerTest, TheBottomMenuSwitchTakesTheBarOutAndTellsItsController) {
    for (bool on : {true, false}) {
        SCOPED_TRACE(on);
        Scene scene;
        GameObject& bar = scene.CreateGameObject("BottomMenu");
        // The controller is placed one object below the bar, so the handler has to search the
        // bar's children to find it.
        auto& controller =
            scene.CreateGameObject("Tabs", &bar.transform).AddComponent<BarController>();
        GameSettings settings;
        settings.isBottomMenuActive = on;
        auto& handler = scene.CreateGameObject("Handler").AddComponent<GameSettingsHandler>();
        handler.gameSettings = &settings;
        handler.bottomMenu = &bar;
        // The bar was created before the handler, yet when it is switched off its child must not
        // wake. The switches therefore have to take effect before the Awake of the objects they
        // remove.
        scene.Start();
        EXPECT_EQ(bar.IsActiveSelf(), on);
        // Exactly one call when the bar is off; with the bar on, the controller is left alone.
        EXPECT_EQ(controller.calls, on ? 0 : 1);
        EXPECT_FALSE(controller.activeWhenCalled && !on) << "told only once the bar is out";
        EXPECT_EQ(controller.woke, on) << "the bar's own start-up never runs when it is off";
    }
}

}  // namespace
}  // namespace zorvik
