/*
 * Shows the stored switches, flips them on a press and repaints the one that was pressed. Each
 * handler stores the new value before it sets off any reaction, so whoever reads the switch in
 * response finds the new state. The privacy link can fail at once or some frames later, and both
 * paths end in the same on-screen notice.
 */
#include "game/ui/settings_panel.h"

#include "engine/core/game_object.h"
#include "engine/services/browser.h"
#include "engine/services/localization.h"
#include "game/core/game_manager.h"
#include "game/feedback/haptic_manager.h"
#include "game/puzzle/game_block.h"
#include "game/ui/extension_method.h"

namespace zorvik {

void SettingsPanel::Awake() {
    // The switches are painted from the stored settings here, and afterwards by their own click
    // handlers. A setting changed elsewhere needs another SetButtons call to show.
    SetButtons();
    if (vibrationButton)
        vibrationButton->onClick.Subscribe(this, &SettingsPanel::OnClickedVibrationButton);
    if (audioButton) audioButton->onClick.Subscribe(this, &SettingsPanel::OnClickedSoundButton);
    if (symbolsButton)
        symbolsButton->onClick.Subscribe(this, &SettingsPanel::OnClickedSymbolsButton);
    if (privacyPolicyButton)
        privacyPolicyButton->onClick.Subscribe(this, &SettingsPanel::OpenPrivacyPolicy);
    if (backButton) backButton->onClick.Subscribe(this, &SettingsPanel::Close);
    if (openButton) openButton->onClick.Subscribe(this, &SettingsPanel::Open);
    // One loop gives every button its click sound; a new button has to be added to this list as
    // well as subscribed above.
    for (const Ref<Button>& button :
         {vibrationButton, audioButton, symbolsButton, privacyPolicyButton, backButton, openButton})
        if (button) ExtensionMethod::PlayButtonClickSound(*button);
    // Closing comes last, once everything is wired. The open button's subscription is already in
    // place by then, so it can bring the panel back.
    gameObject.SetActive(false);
}

// The icon is a separate image, while the background is the image on the button's own object.
// Either may be absent, and the other is still updated.
void SettingsPanel::ShowSwitch(Button* button, Image* icon, bool on, const Sprite* onIcon,
                               const Sprite* offIcon, const Sprite* onBackground,
                               const Sprite* offBackground) {
    if (icon) icon->sprite = on ? onIcon : offIcon;
    if (!button) return;
    if (Image* background = button->GetComponent<Image>())
        background->sprite = on ? onBackground : offBackground;
}

void SettingsPanel::SetButtons() {
    ShowSwitch(vibrationButton.Get(), vibrationButtonImage.Get(), GameManager::IsVibrationEnabled(),
               vibrationOnSprite, vibrationOffSprite, buttonActive, buttonDeactive);
    ShowSwitch(audioButton.Get(), audioButtonImage.Get(), GameManager::IsAudioEnabled(),
               audioOnSprite, audioOffSprite, buttonActive, buttonDeactive);
    ShowSwitch(symbolsButton.Get(), symbolsButtonImage.Get(), GameManager::IsColorSymbolsEnabled(),
               symbolsOnSprite, symbolsOffSprite, buttonActive, buttonDeactive);
}

void SettingsPanel::OnClickedSymbolsButton() {
    const bool on = !GameManager::IsColorSymbolsEnabled();
    GameManager::SetIsColorSymbolsEnabled(on);
    ShowSwitch(symbolsButton.Get(), symbolsButtonImage.Get(), on, symbolsOnSprite, symbolsOffSprite,
               buttonActive, buttonDeactive);
    // Blocks take the new setting through SetColor, so this must follow the setter above;
    // otherwise they would be redrawn with the old value.
    for (GameBlock* block : gameObject.scene.FindObjectsOfType<GameBlock>(true)) block->SetColor();
}

void SettingsPanel::OnClickedVibrationButton() {
    const bool was = GameManager::IsVibrationEnabled();
    GameManager::SetIsVibrationEnabled(!was);
    ShowSwitch(vibrationButton.Get(), vibrationButtonImage.Get(), !was, vibrationOnSprite,
               vibrationOffSprite, buttonActive, buttonDeactive);
    // A pulse tells the player that vibration is back.
    if (!was) HapticManager::Haptic(HapticType::LightImpact);
}

void SettingsPanel::OnClickedSoundButton() {
    const bool was = GameManager::IsAudioEnabled();
    GameManager::SetIsAudioEnabled(!was);
    ShowSwitch(audioButton.Get(), audioButtonImage.Get(), !was, audioOnSprite, audioOffSprite,
               buttonActive, buttonDeactive);
    // Raised after the new value is stored, because listeners read the switch themselves and are
    // passed no value.
    OnAudioSettingChanged.Raise();
}

void SettingsPanel::OpenPrivacyPolicy() {
    // A true result means only that opening is under way: Update then keeps looking for a late
    // failure. A false result shows the notice straight away.
    _waitingForBrowser = Browser::OpenUrl(privacyPolicyUrl);
    if (!_waitingForBrowser) ShowBrowserNotice();
}

void SettingsPanel::Update() {
    if (!_waitingForBrowser) return;
    for (const std::string& url : Browser::TakeFailedUrls())
        if (url == privacyPolicyUrl) {
            _waitingForBrowser = false;
            ShowBrowserNotice();
        }
}

void SettingsPanel::ShowBrowserNotice() {
    Text* notice = browserNotice.Get();
    if (!notice) return;
    // The address is filled in each time the notice is shown, so a changed phrase or address is
    // picked up on the next failure.
    notice->text =
        Localization::Translate(noBrowserPhrase, noBrowserPhrase, {{"url", privacyPolicyUrl}});
    notice->gameObject.SetActive(true);
}

bool SettingsPanel::IsBrowserNoticeShown() const {
    const Text* notice = browserNotice.Get();
    return notice && notice->gameObject.IsActiveSelf();
}

void SettingsPanel::OnShowPanel() {
    UIPanel::OnShowPanel();
    // A notice left from an earlier failure is cleared, so each opening of the panel starts
    // without it.
    if (Text* notice = browserNotice.Get()) notice->gameObject.SetActive(false);
}

void SettingsPanel::Close() {
    HidePanel(true);
}

void SettingsPanel::Open() {
    ShowPanel();
}

}  // namespace zorvik
