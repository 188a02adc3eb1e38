// The settings screen and its neighbours: the switches as the player flips them (what is stored,
// what the buttons show, the pulse and the sound notification), the privacy page, opening and
// closing, and the no-connection retry.

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/platform/platform.h"
#include "engine/services/haptics_service.h"
#include "engine/store/player_prefs.h"
#include "engine/store/store.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/game_manager.h"
#include "game/core/player_pref_keys.h"
#include "game/ui/extension_method.h"
#include "game/ui/menu_panel.h"
#include "game/ui/no_connection_panel.h"
#include "game/ui/settings_panel.h"

namespace zorvik {
namespace {

// Clicks the settings buttons by raising their events and checks the stored switches, the sprites,
// the haptic counts, the sound notification and the addresses handed to the platform. The fixture
// wires a menu bar and a settings panel by hand, and Build sets the references before it starts
// the scene. The events and the current platform are static, so whatever subscribes or is swapped
// in has to be taken out again before the test ends. A parameterised suite repeats the privacy
// click on a platform whose browser can fail, and the last test covers the no-connection panel on
// its own.
const Sprite kVibrationOn{"vibration_on"}, kVibrationOff{"vibration_off"};
// The tests compare sprites by address, so each state needs an object of its own. At file scope
// they also outlive the panels that point to them.
const Sprite kAudioOn{"sound_on"}, kAudioOff{"sound_off"};
const Sprite kActive{"switch_on"}, kDeactive{"switch_off"};

class SettingsPanelTest : public testing::Test {
protected:
    void SetUp() override {
        Store::OpenInMemory();
        HapticsService::Clear();
        SettingsPanel::OnAudioSettingChanged.Subscribe(this, &audioKey, [this] { ++audioChanges; });
    }
    void TearDown() override {
        // The event is static and outlives the fixture; a handler left behind would count into a
        // destroyed object at the next sound click.
        SettingsPanel::OnAudioSettingChanged.Unsubscribe(this, &audioKey);
        Store::Close();
    }

    Button& MakeButton(const char* name, Transform& parent) {
        GameObject& object = scene.CreateGameObject(name, &parent);
        // The Image goes on the button's own object because Background looks for it there.
        object.AddComponent<Image>();
        return object.AddComponent<Button>();
    }
    // The icon is a child with its own Image. A switch therefore shows its state in two places,
    // the icon and the button's background, and the tests check both.
    Image& MakeIcon(Button& button) {
        return scene.CreateGameObject("Icon", &button.transform).AddComponent<Image>();
    }
    void Build() {
        GameObject& menuObject = scene.CreateGameObject("MenuBar");
        menu = &menuObject.AddComponent<MenuPanel>();
        menu->settingsButton = &MakeButton("SettingsButton", menuObject.transform);
        GameObject& object = scene.CreateGameObject("Settings");
        settings = &object.AddComponent<SettingsPanel>();
        settings->vibrationButton = &MakeButton("Vibration", object.transform);
        settings->vibrationButtonImage = &MakeIcon(*settings->vibrationButton);
        settings->audioButton = &MakeButton("Sound", object.transform);
        settings->audioButtonImage = &MakeIcon(*settings->audioButton);
        settings->privacyPolicyButton = &MakeButton("Privacy", object.transform);
        settings->backButton = &MakeButton("Back", object.transform);
        // Sits under the menu bar like the settings button. Under the settings object it would be
        // inactive whenever the panel is closed, which is just when it is needed.
        settings->openButton = &MakeButton("Open", menuObject.transform);
        settings->vibrationOnSprite = &kVibrationOn;
        settings->vibrationOffSprite = &kVibrationOff;
        settings->audioOnSprite = &kAudioOn;
        settings->audioOffSprite = &kAudioOff;
        settings->buttonActive = &kActive;
        settings->buttonDeactive = &kDeactive;
        settings->privacyPolicyUrl = "https://zorvik.example/privacy";
        GameObject& notice = scene.CreateGameObject("Notice", &object.transform);
        settings->browserNotice = &notice.AddComponent<Text>();
        // The notice begins hidden, so that it shows only after a failed attempt to open the page.
        notice.SetActive(false);
        menu->settingsPanel = settings;
        // Started only now that the buttons, images and sprites are assigned: starting is what
        // applies the stored switches to them and closes the panel.
        scene.Start();
        scene.Step(1.0f / 60);
    }
    // Expects an Image on the button's own object and does not check for null, so it suits only
    // buttons made with one.
    const Sprite* Background(const Ref<Button>& button) const {
        return button->GetComponent<Image>()->sprite;
    }

    // The value is not used; the address, together with the fixture's, identifies the subscription
    // when it is removed.
    int audioKey = 0;
    int audioChanges = 0;
    Scene scene;
    MenuPanel* menu = nullptr;
    SettingsPanel* settings = nullptr;
};

TEST_F(SettingsPanelTest, StartsClosedShowingTheStoredSwitches) {
    struct Case {
        bool vibration, audio;
    };
    // The four combinations include the two mixed ones, which would show if one switch drove the
    // other's images.
    for (const Case c :
         {Case{true, true}, Case{false, true}, Case{true, false}, Case{false, false}}) {
        SCOPED_TRACE(testing::Message() << "vibration " << c.vibration << " audio " << c.audio);
        // A new empty store for each case, so a 0 stored by the case before is gone. A switch that
        // is on writes nothing, which also tests that both are on by default.
        Store::OpenInMemory();
        if (!c.vibration) PlayerPrefs::SetInt(PlayerPrefKeys::IsVibrationEnabled, 0);
        if (!c.audio) PlayerPrefs::SetInt(PlayerPrefKeys::IsAudioEnabled, 0);
        Scene fresh;
        GameObject& object = fresh.CreateGameObject("Settings");
        auto& panel = object.AddComponent<SettingsPanel>();
        GameObject& vib = fresh.CreateGameObject("Vibration", &object.transform);
        vib.AddComponent<Image>();
        panel.vibrationButton = &vib.AddComponent<Button>();
        panel.vibrationButtonImage =
            &fresh.CreateGameObject("Icon", &vib.transform).AddComponent<Image>();
        GameObject& snd = fresh.CreateGameObject("Sound", &object.transform);
        snd.AddComponent<Image>();
        panel.audioButton = &snd.AddComponent<Button>();
        panel.audioButtonImage =
            &fresh.CreateGameObject("Icon", &snd.transform).AddComponent<Image>();
        panel.vibrationOnSprite = &kVibrationOn;
        panel.vibrationOffSprite = &kVibrationOff;
        panel.audioOnSprite = &kAudioOn;
        panel.audioOffSprite = &kAudioOff;
        panel.buttonActive = &kActive;
        panel.buttonDeactive = &kDeactive;
        // No frame is stepped here: Start alone must close the panel and set the four images.
        fresh.Start();
        EXPECT_FALSE(object.IsActiveSelf());
        EXPECT_FALSE(panel.IsShown());
        EXPECT_EQ(panel.vibrationButtonImage->sprite, c.vibration ? &kVibrationOn : &kVibrationOff);
        EXPECT_EQ(Background(panel.vibrationButton), c.vibration ? &kActive : &kDeactive);
        EXPECT_EQ(panel.audioButtonImage->sprite, c.audio ? &kAudioOn : &kAudioOff);
        EXPECT_EQ(Background(panel.audioButton), c.audio ? &kActive : &kDeactive);
    }
}

TEST_F(SettingsPanelTest, VibrationToggleStoresShowsAndPulsesOnlyWhenSwitchedOn) {
    Build();
    // The event is raised without a pointer, so no press animation adds a pulse and the counts
    // below belong to the switch itself.
    settings->vibrationButton->onClick.Raise();  // on -> off
    EXPECT_FALSE(GameManager::IsVibrationEnabled());
    // The -1 tells a stored 0 from a value that was never written.
    EXPECT_EQ(PlayerPrefs::GetInt(PlayerPrefKeys::IsVibrationEnabled, -1), 0);
    EXPECT_EQ(settings->vibrationButtonImage->sprite, &kVibrationOff);
    EXPECT_EQ(Background(settings->vibrationButton), &kDeactive);
    EXPECT_EQ(HapticsService::TotalCount(), 0);

    settings->vibrationButton->onClick.Raise();  // off -> on
    EXPECT_TRUE(GameManager::IsVibrationEnabled());
    EXPECT_EQ(settings->vibrationButtonImage->sprite, &kVibrationOn);
    EXPECT_EQ(Background(settings->vibrationButton), &kActive);
    EXPECT_EQ(HapticsService::Count(HapticType::LightImpact), 1);
    // The total is checked as well as the light impact, so a second pulse of another type would be
    // noticed.
    EXPECT_EQ(HapticsService::TotalCount(), 1);
    EXPECT_EQ(audioChanges, 0);
}

TEST_F(SettingsPanelTest, SoundToggleStoresShowsAndAnnouncesEveryClick) {
    Build();
    settings->audioButton->onClick.Raise();  // on -> off
    EXPECT_FALSE(GameManager::IsAudioEnabled());
    EXPECT_EQ(settings->audioButtonImage->sprite, &kAudioOff);
    EXPECT_EQ(Background(settings->audioButton), &kDeactive);
    // Counted after each click, since the notification must come when the sound goes off as well
    // as when it comes on.
    EXPECT_EQ(audioChanges, 1);
    settings->audioButton->onClick.Raise();  // off -> on
    EXPECT_TRUE(GameManager::IsAudioEnabled());
    EXPECT_EQ(settings->audioButtonImage->sprite, &kAudioOn);
    EXPECT_EQ(Background(settings->audioButton), &kActive);
    EXPECT_EQ(audioChanges, 2);
    // Vibration is on by default here, so a pulse on the sound switch would have been counted.
    EXPECT_EQ(HapticsService::TotalCount(), 0);
}

TEST_F(SettingsPanelTest, SettingsButtonOpensThenClosesAndBackCloses) {
    Build();
    menu->settingsButton->onClick.Raise();
    EXPECT_TRUE(settings->IsShown());
    EXPECT_TRUE(settings->gameObject.IsActiveSelf());
    // The same button closes the open panel, whereas the back button below only has to close it.
    menu->settingsButton->onClick.Raise();
    EXPECT_FALSE(settings->IsShown());
    EXPECT_FALSE(settings->gameObject.IsActiveSelf());
    settings->openButton->onClick.Raise();
    EXPECT_TRUE(settings->IsShown());
    settings->backButton->onClick.Raise();
    EXPECT_FALSE(settings->IsShown());
    EXPECT_FALSE(settings->gameObject.IsActiveSelf());
}

TEST_F(SettingsPanelTest, PrivacyButtonHandsTheAddressToTheSystemBrowserOnlyIfItIsAWebPage) {
    Build();
    // The platform is shared by the tests of the process and may already hold addresses, so the
    // checks compare with this count and not with zero.
    const std::size_t before = Platform::Current().OpenedUrls().size();
    settings->privacyPolicyButton->onClick.Raise();
    ASSERT_EQ(Platform::Current().OpenedUrls().size(), before + 1);
    EXPECT_EQ(Platform::Current().OpenedUrls().back(), "https://zorvik.example/privacy");
    LogCapture capture;
    // Not a web address, so the click must leave the list of opened addresses as it was.
    settings->privacyPolicyUrl = "file:///etc/passwd";
    settings->privacyPolicyButton->onClick.Raise();
    EXPECT_EQ(Platform::Current().OpenedUrls().size(), before + 1);
}

// A desktop whose browser opens at once, fails at once, or fails a moment later.
class BrowserPlatform : public HeadlessPlatform {
public:
    bool startsOpener = true;
    // Counts only together with startsOpener, as an opener that never started cannot fail later.
    bool failsLater = false;
    // Records each request, even one that fails. A failure at once is the false returned; a later
    // one returns true and puts the address in the queue for TakeFailedUrls.
    bool OpenUrl(const std::string& url) override {
        _openedUrls.push_back(url);
        if (startsOpener && failsLater) _failed.push_back(url);
        return startsOpener;
    }
    // Hands the queue over and leaves it empty, so a failure is reported once.
    std::vector<std::string> TakeFailedUrls() override { return std::exchange(_failed, {}); }

private:
    std::vector<std::string> _failed;
};

struct BrowserCase {
    // Becomes part of the test's name, so it must be unique and made of letters and digits only.
    const char* what;
    // The first two set up the platform; told is whether the player is expected to see the notice.
    bool startsOpener, failsLater, told;
};

class BrowserNoticeTest : public SettingsPanelTest,
                          public testing::WithParamInterface<BrowserCase> {
protected:
    void SetUp() override {
        SettingsPanelTest::SetUp();
        platform.startsOpener = GetParam().startsOpener;
        platform.failsLater = GetParam().failsLater;
        Platform::SetCurrent(&platform);
    }
    void TearDown() override {
        // The platform is a member of the fixture, so the static pointer has to let go of it
        // before the fixture is destroyed.
        Platform::SetCurrent(nullptr);
        SettingsPanelTest::TearDown();
    }
    BrowserPlatform platform;
};

TEST_P(BrowserNoticeTest, ThePlayerIsToldWithTheAddressWhenNoBrowserCanOpenThePage) {
    Build();
    settings->Open();
    settings->privacyPolicyButton->onClick.Raise();
    // A later failure comes back through TakeFailedUrls and not from the click, so a frame has to
    // pass before the notice can be expected.
    scene.Step(1.0f / 60);
    EXPECT_EQ(settings->IsBrowserNoticeShown(), GetParam().told);
    if (GetParam().told) {
        EXPECT_NE(settings->browserNotice->text.find("https://zorvik.example/privacy"),
                  std::string::npos);
    }
    // For the case without a notice this only confirms that reopening does not bring one up.
    settings->Close();
    settings->Open();
    EXPECT_FALSE(settings->IsBrowserNoticeShown()) << "gone when the panel opens again";
}

// One case for each way it can go: refused at once, started but failed afterwards, and opened.
// Only the last leaves the player without a notice.
INSTANTIATE_TEST_SUITE_P(Browsers, BrowserNoticeTest,
                         testing::Values(BrowserCase{"NoOpener", false, false, true},
                                         BrowserCase{"OpenerFindsNoBrowser", true, true, true},
                                         BrowserCase{"PageOpens", true, false, false}),
                         [](const auto& test) { return std::string(test.param.what); });

TEST_F(SettingsPanelTest, EveryButtonOfTheSettingsAndTheMenuBarClicks) {
    Build();
    int clicks = 0;
    ExtensionMethod::OnButtonClicked.Subscribe(this, &clicks, [&] { ++clicks; });
    for (const Ref<Button>& button :
         {settings->vibrationButton, settings->audioButton, settings->privacyPolicyButton,
          settings->backButton, settings->openButton, menu->settingsButton}) {
        // Compared button by button, so one that announces twice cannot make up for one that stays
        // silent, and the message names the culprit.
        const int before = clicks;
        button->onClick.Raise();
        EXPECT_EQ(clicks, before + 1) << button->gameObject.name;
    }
    // The handler refers to a local counter, so it must be gone from the static event before the
    // test returns.
    ExtensionMethod::OnButtonClicked.Unsubscribe(this, &clicks);
}

TEST(NoConnectionPanelTest, RetryHandsOverToTheGameManager) {
    Store::OpenInMemory();
    Scene scene;
    auto& manager = scene.CreateGameObject("GameManager").AddComponent<GameManager>();
    GameObject& object = scene.CreateGameObject("NoConnection");
    auto& panel = object.AddComponent<NoConnectionPanel>();
    panel.retryConnectionButton =
        &scene.CreateGameObject("Retry", &object.transform).AddComponent<Button>();
    scene.Start();
    scene.Step(1.0f / 60);
    // The state is set by hand, with no real loss of connection. The click alone then has to bring
    // the manager back to Gameplay.
    manager.ChangeCurrentGameState(GameState::NoConnection, nullptr);
    panel.retryConnectionButton->onClick.Raise();
    EXPECT_EQ(manager.CurrentGameState(), GameState::Gameplay);
    Store::Close();
}

}  // namespace
}  // namespace zorvik
