/*
 * Decides when to ask for a rating and handles the answer. GameplayFinished marks a prompt as
 * pending once the saved level is high enough, and a later state change from FinishSuccess to Menu
 * uses it up, either showing the stars or raising OnStartReview. The star buttons set the rating
 * and unlock the rate button, which passes high ratings on to that same event. The pending and
 * checked flags are static, so all panels share them, and only the checked one is backed by
 * PlayerPrefs.
 */
#include "game/retention/rate_us_panel.h"

#include "engine/core/game_object.h"
#include "engine/store/player_prefs.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "game/core/event_manager.h"
#include "game/core/level_save_data.h"
#include "game/ui/extension_method.h"

namespace zorvik {

namespace {

constexpr const char* kLoading = "Loading...";

}  // namespace

void RateUsPanel::Awake() {
    // A pending prompt lives in memory only: a new run starts without one.
    _isReviewStarted = false;
    for (std::size_t i = 0; i < starButtons.size(); ++i) {
        Button* star = starButtons[i].Get();
        if (!star) continue;
        const int rating = int(i) + 1;
        // The rating is captured by value because the click comes long after the loop has ended;
        // the star at index 3 reports 4.
        star->onClick.Subscribe(this, star, [this, rating] { OnClickedStar(rating); });
        ExtensionMethod::PlayButtonClickSound(*star);
    }
    if (Button* rate = rateButton.Get()) {
        rate->onClick.Subscribe(this, &RateUsPanel::OnClickedRateButton);
        ExtensionMethod::PlayButtonClickSound(*rate);
    }
    if (Button* back = backButton.Get()) {
        back->onClick.Subscribe(this, &RateUsPanel::Back);
        ExtensionMethod::PlayButtonClickSound(*back);
    }
    SetPanel(true);
}

void RateUsPanel::Start() {
    GetPref();
    // These subscriptions have to outlast the deactivation below, since the events are what bring
    // the panel back; OnDestroy removes them.
    EventManager::GameplayFinished.Subscribe(this, &RateUsPanel::SetReviewStatus);
    EventManager::GameStateChanged.Subscribe(this, &RateUsPanel::CheckReviewStatus);
    gameObject.SetActive(false);
}

void RateUsPanel::OnDestroy() {
    EventManager::GameplayFinished.UnsubscribeAll(this);
    EventManager::GameStateChanged.UnsubscribeAll(this);
}

void RateUsPanel::Back() {
    HidePanel(true);
}

void RateUsPanel::SetPanel(bool showButtons) {
    for (const Ref<Button>& star : starButtons)
        if (Button* button = star.Get()) button->gameObject.SetActive(showButtons);
    if (Button* rate = rateButton.Get()) rate->gameObject.SetActive(showButtons);
    if (Text* hint = tapOnStarsText.Get()) hint->gameObject.SetActive(showButtons);
    if (Text* thanks = thankYouText.Get()) thanks->gameObject.SetActive(!showButtons);
}

void RateUsPanel::OnClickedStar(int starAmount) {
    _currentStarRating = starAmount;
    UpdateStarSprites();
    if (Button* rate = rateButton.Get()) rate->interactable = true;
}

void RateUsPanel::UpdateStarSprites() {
    for (std::size_t i = 0; i < starButtons.size(); ++i) {
        Button* star = starButtons[i].Get();
        Image* image = star ? star->GetComponent<Image>() : nullptr;
        if (image)
            image->sprite = int(i) < _currentStarRating ? lightStarSprite : unlightStarSprite;
    }
}

void RateUsPanel::OnClickedRateButton() {
    // Hiding the rate button first rules out a second tap while the review is starting.
    SetPanel(false);
    if (_currentStarRating < 4) return;
    DeactivateBackButtonForDuration(4);
    OnStartReview.Raise();
}

void RateUsPanel::DeactivateBackButtonForDuration(float duration) {
    Button* back = backButton.Get();
    if (!back) return;
    back->interactable = false;
    Text* label = backButtonText.Get();
    // Copied before the caption is overwritten, because the delayed callback runs after this
    // function has returned and has to put the old text back.
    const std::string original = label ? label->text : std::string();
    if (label) label->text = kLoading;
    const Ref<Button> button = back;
    const Ref<Text> text = label;
    tween::DelayedCall(
        duration,
        [button, text, original] {
            if (Text* restored = text.Get()) restored->text = original;
            if (Button* unlocked = button.Get()) unlocked->interactable = true;
        },
        true)
        .SetTarget(*this);
}

void RateUsPanel::GetPref() {
    _isChecked = PlayerPrefs::GetInt(IsReviewChecked, 0) == 1;
}

bool RateUsPanel::IsReview() {
    _isChecked = PlayerPrefs::GetInt(IsReviewChecked, 0) == 1;
    return _isChecked ? false : _isReviewStarted;
}

// The result is ignored, so a loss counts too: with reviewLevel 3, a saved level of 3 is enough.
void RateUsPanel::SetReviewStatus(bool) {
    if (_isChecked) return;
    // After a win the saved level already counts it.
    if (LevelSaveData::GetLevel() >= reviewLevel) _isReviewStarted = true;
}

void RateUsPanel::CheckReviewStatus(GameState oldState, GameState newState) {
    // A prompt left pending by a loss stays pending through other transitions and waits for the
    // next return from a won level.
    if (oldState != GameState::FinishSuccess || newState != GameState::Menu) return;
    if (_isChecked || !_isReviewStarted) return;
    _isReviewStarted = false;
    // Marked and saved before anything is shown, so closing the panel without rating still uses up
    // the prompt.
    _isChecked = true;
    PlayerPrefs::SetInt(IsReviewChecked, 1);
    if (isActive) {
        ShowPanel();
    } else {
        OnStartReview.Raise();
    }
}

void RateUsPanel::OnShowPanel() {
    UIPanel::OnShowPanel();
    CanvasGroup().alpha = 1;
}

}  // namespace zorvik
