/*
 * Keeps a page's cards, wallet and short message in step with the theme controller. Awake
 * subscribes to the panel, the cards and the controller's events, and all of these lead to
 * Refresh, which reads the current state again rather than patching what changed. A press that
 * ends in NotEnough goes on to Say, which pops the line up and fades it out.
 */
#include "game/menu/theme_shelf.h"

#include "engine/core/game_object.h"
#include "engine/services/localization.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_tweens.h"
#include "game/economy/big_number_converter.h"

namespace zorvik {

void ThemeShelf::Awake() {
    // Subscribed when woken, not on the first frame: the bar may hide the page before then.
    if (UIPanel* page = panel.Get()) page->OnPanelShown.Subscribe(this, &ThemeShelf::Refresh);
    for (const Ref<ThemeCard>& card : cards)
        if (ThemeCard* c = card.Get()) c->OnPressed.Subscribe(this, &ThemeShelf::OnCardPressed);
    if (ThemeController* controller = themes.Get()) {
        controller->OnThemeSelected.Subscribe(this, &ThemeShelf::OnThemeChanged);
        controller->OnThemeBought.Subscribe(this, &ThemeShelf::OnThemeChanged);
    }
    if (Text* text = message.Get()) text->gameObject.SetActive(false);
    if (CanvasGroup* box = messageBox.Get()) box->gameObject.SetActive(false);
}

// The controller may live on after this page, so its events must not keep calling a destroyed
// shelf.
void ThemeShelf::OnDestroy() {
    if (ThemeController* controller = themes.Get()) {
        controller->OnThemeSelected.UnsubscribeAll(this);
        controller->OnThemeBought.UnsubscribeAll(this);
    }
}

void ThemeShelf::Refresh() {
    for (const Ref<ThemeCard>& card : cards)
        if (ThemeCard* c = card.Get()) c->Refresh();
    RefreshWallet();
}

void ThemeShelf::RefreshWallet() {
    const ThemeController* controller = themes.Get();
    if (!controller) return;
    using CurrencyType = CurrencySaveController::CurrencyType;
    // Free themes count on both sides: two free and three bought out of twelve read 5/12.
    if (Text* owned = ownedText.Get())
        owned->text = std::to_string(controller->OwnedCount()) + "/" +
                      std::to_string(controller->catalog.themes.size());
    if (Text* gold = goldText.Get())
        gold->text = BigNumberConverter::ConvertBigNumber(
            float(controller->Balance(CurrencyType::Gold)), "");
    const int gems = controller->Balance(CurrencyType::Gem);
    if (Text* gem = gemText.Get())
        gem->text = BigNumberConverter::ConvertBigNumber(float(gems), "");
    if (GameObject* chip = gemChip.Get()) chip->SetActive(gems > 0);
}

void ThemeShelf::OnCardPressed(ThemeCard& card, ThemeController::BuyResult result) {
    Refresh();
    if (result != ThemeController::BuyResult::NotEnough) return;
    const bool gems = card.Price().currency == CurrencySaveController::CurrencyType::Gem;
    Say(gems ? "Not enough gems" : "Not enough gold");
}

void ThemeShelf::Say(const std::string& phrase) {
    Text* text = message.Get();
    if (!text) return;
    text->text = Localization::Translate(phrase);
    text->gameObject.SetActive(true);
    // The pill pops and fades as one with its line; without one the line does it alone.
    CanvasGroup* box = messageBox.Get();
    Transform& popping = box ? box->transform : text->transform;
    if (box) {
        box->gameObject.SetActive(true);
        tween::Kill(*box);
        box->alpha = 1;
    }
    // A new message must not inherit the last one's fade, which would dim it early. Kill goes by
    // target, so the box, the popping transform and the text are each cleared.
    tween::Kill(popping);
    tween::Kill(*text);
    text->color.a = 1;
    popping.SetLocalScale({0.6f, 0.6f, 1});
    tween::Scale(popping, 1.0f, 0.25f).SetEase(Ease::OutBack);
    // The fade ends 1.6 + 0.4 = 2 seconds from now, when the page may be gone, so the callback
    // holds refs and checks them instead of keeping raw pointers.
    const Ref<Text> shown = text;
    const Ref<CanvasGroup> shownBox = box;
    auto hide = [shown, shownBox] {
        if (Text* t = shown.Get()) t->gameObject.SetActive(false);
        if (CanvasGroup* b = shownBox.Get()) b->gameObject.SetActive(false);
    };
    if (box)
        tween::Fade(*box, 0.0f, 0.4f).SetDelay(kMessageTime).OnComplete(hide);
    else
        tween::Fade(*text, 0.0f, 0.4f).SetDelay(kMessageTime).OnComplete(hide);
}

}  // namespace zorvik
