/*
 * Fills the pop-up from callbacks its owner sets, and passes a press of the play button back
 * through `play`. Open and Close report to the retention code only when the visible state really
 * changes.
 */
#include "game/bonus/bonus_run_offer.h"

#include "engine/core/game_object.h"
#include "engine/services/localization.h"
#include "game/retention/retention_feedback.h"
#include "game/ui/extension_method.h"

namespace zorvik {

void BonusRunOffer::Awake() {
    for (const Ref<Button>& button : {playButton, closeButton})
        if (button) ExtensionMethod::PlayButtonClickSound(*button);
    if (playButton) playButton->onClick.Subscribe(this, &BonusRunOffer::Play);
    if (closeButton) closeButton->onClick.Subscribe(this, &BonusRunOffer::Close);
}

void BonusRunOffer::Open() {
    // Asked once, so the status line and the play button agree. An unset callback counts as not
    // ready.
    const bool ready = isReady && isReady();
    if (statusText) {
        const int wins = winsToNext ? winsToNext() : 0;
        // The English sentence is both the phrase name and the fallback; two wins to go reads "Win
        // 2 more levels for the next run".
        statusText->text =
            ready ? Localization::Translate("A run is ready for you!", "A run is ready for you!")
                  : Localization::Translate("Win {count} more levels for the next run",
                                            "Win {count} more levels for the next run",
                                            {{"count", std::to_string(wins)}});
    }
    if (payText)
        payText->text = Localization::Translate(
            "{coin} gold a coin, {finish} at the finish",
            "{coin} gold a coin, {finish} at the finish",
            {{"coin", std::to_string(goldPerCoin)}, {"finish", std::to_string(finishGold)}});
    if (playButton) playButton->interactable = ready;
    // Tested before SetActive, so opening an open pop-up refreshes it without counting it twice.
    if (!gameObject.IsActiveSelf()) retention::PopupOpened();
    gameObject.SetActive(true);
}

void BonusRunOffer::Close() {
    if (gameObject.IsActiveSelf()) retention::PopupClosed();
    gameObject.SetActive(false);
}

void BonusRunOffer::Play() {
    // Asked again, since the answer may have changed while the pop-up was open.
    if (!(isReady && isReady())) return;
    Close();
    if (play) play();
}

}  // namespace zorvik
