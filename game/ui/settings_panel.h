#pragma once
// The settings screen: sound, vibration and colour-symbol switches whose icons and backgrounds show
// their state,
// and a link to the privacy policy (the graphics quality list on it belongs to the quality
// controller). It starts closed; its open and back buttons (or the menu bar) open and close it,
// and state changes leave it alone.

#include <string>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "game/ui/ui_panel.h"

namespace zorvik {

class SettingsPanel : public UIPanel {
public:
    // Raised after every sound toggle; the sound effects and the music re-read the switch.
    static inline Event<> OnAudioSettingChanged;

    Ref<Button> openButton;
    Ref<Button> vibrationButton;
    Ref<Image> vibrationButtonImage;
    const Sprite* vibrationOnSprite = nullptr;
    const Sprite* vibrationOffSprite = nullptr;
    Ref<Button> symbolsButton;
    Ref<Image> symbolsButtonImage;
    const Sprite* symbolsOnSprite = nullptr;
    const Sprite* symbolsOffSprite = nullptr;
    Ref<Button> audioButton;
    Ref<Image> audioButtonImage;
    const Sprite* audioOnSprite = nullptr;
    const Sprite* audioOffSprite = nullptr;
    Ref<Button> privacyPolicyButton;
    Ref<Button> backButton;
    // Backgrounds of a switch that is on / off.
    const Sprite* buttonActive = nullptr;
    const Sprite* buttonDeactive = nullptr;
    // The page the privacy button opens in the system browser (a setting of the build).
    std::string privacyPolicyUrl;
    // Tells the player, with the address, when no browser could open the page; hidden until then.
    Ref<Text> browserNotice;
    std::string noBrowserPhrase = "No browser could be opened. The privacy policy is at {url}";

    void SetButtons();
    void OnClickedVibrationButton();
    void OnClickedSoundButton();
    // Every block in the scene shows or hides its symbol at once.
    void OnClickedSymbolsButton();
    void OpenPrivacyPolicy();
    bool IsBrowserNoticeShown() const;
    void Close();
    void Open();

    void OnShowPanel() override;

protected:
    void Awake() override;
    // Hears, while the page is being opened, whether the browser failed after all.
    void Update() override;

private:
    // Shows one switch: its icon, and its button's background.
    static void ShowSwitch(Button* button, Image* icon, bool on, const Sprite* onIcon,
                           const Sprite* offIcon, const Sprite* onBackground,
                           const Sprite* offBackground);
    void ShowBrowserNotice();

    bool _waitingForBrowser = false;
};

}  // namespace zorvik
