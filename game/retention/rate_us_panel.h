#pragma once
// The rating prompt. Once per install, after a level ends while the saved level has reached the
// authored one, the next return from a won level to the menu shows a row of stars; four or five
// stars hand over to the platform's review dialog, fewer only thank the player.

#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "game/core/game_state.h"
#include "game/ui/ui_panel.h"

namespace zorvik {

class RateUsPanel : public UIPanel {
public:
    // Show the stars when the prompt fires; false starts the platform review directly.
    bool isActive = true;
    int reviewLevel = 3;
    // The button at index i rates i + 1.
    std::vector<Ref<Button>> starButtons;
    const Sprite* lightStarSprite = nullptr;
    const Sprite* unlightStarSprite = nullptr;
    Ref<Button> rateButton;
    Ref<Button> backButton;
    Ref<Text> thankYouText;
    Ref<Text> tapOnStarsText;
    Ref<Text> backButtonText;

    static constexpr const char* IsReviewChecked = "IsReviewChecked";
    // Start the platform review flow.
    static inline Event<> OnStartReview;

    // Stars, rate button and hint shown (true) or the thank-you text alone (false).
    void SetPanel(bool showButtons);
    void OnClickedStar(int starAmount);
    void UpdateStarSprites();
    void OnClickedRateButton();
    // Real seconds: a paused game does not keep the button locked.
    void DeactivateBackButtonForDuration(float duration);
    void GetPref();
    // Whether a prompt is pending and has not fired yet.
    static bool IsReview();
    void SetReviewStatus(bool won);
    void CheckReviewStatus(GameState oldState, GameState newState);
    void OnShowPanel() override;

    int CurrentStarRating() const { return _currentStarRating; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Back();

    int _currentStarRating = 0;
    static inline bool _isReviewStarted = false;
    static inline bool _isChecked = false;
};

}  // namespace zorvik
