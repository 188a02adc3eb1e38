#pragma once
// The in-game banner for notifications that fell due while the game was closed (the desktop has
// no notification tray): when the menu first comes up, each slides down from the top in turn,
// stays a few seconds and slides away; a tap sends it away sooner.

#include <cstddef>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/tween/tween_handle.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/game_state.h"

namespace zorvik {

class NotificationManager;

class NotificationBanner : public Component {
public:
    Ref<NotificationManager> notificationManager;
    Ref<RectTransform> card;
    Ref<Text> titleText;
    Ref<Text> bodyText;
    // The whole card: a tap dismisses it.
    Ref<Button> dismissButton;

    // Anchored y of the card on screen and tucked away above it.
    float shownY = -170;
    float hiddenY = 260;
    float slideDuration = 0.35f;
    // Real seconds each notification stays.
    float showSeconds = 4;

    // Shows the notifications due at launch, from the first; false when there were none.
    bool ShowDue();
    bool IsShowing() const { return _showing; }
    void Dismiss();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnGameStateChanged(GameState oldState, GameState newState);
    void ShowCurrent();

    bool _showing = false;
    bool _done = false;
    std::size_t _index = 0;
    Tween _slide;
    Tween _wait;
};

}  // namespace zorvik
