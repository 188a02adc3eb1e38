#pragma once
// Shows the one full-screen panel of each game state and hides the others, shows the currency
// bar only where the player spends or earns, and sends the state changes the game manager marks
// as faded through the fade screen, so that the level is rebuilt while the view is covered.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "game/core/event_manager.h"
#include "game/core/game_manager.h"
#include "game/core/game_state.h"
#include "game/economy/currency_panel.h"
#include "game/ui/casual_menu_panel.h"
#include "game/ui/fade_panel.h"
#include "game/ui/intro_panel.h"
#include "game/ui/loading_panel.h"
#include "game/ui/no_connection_panel.h"
#include "game/ui/ui_panel.h"

namespace zorvik {

class UIManager : public Component {
public:
    // A state change that goes through the fade screen; the game manager's list holds the same.
    using PanelTransition = GameStateTransition;

    // Used until the first frame, when the game manager's list takes its place.
    std::vector<PanelTransition> fadeTransitionList;
    Ref<IntroPanel> introPanel;
    Ref<LoadingPanel> loadingPanel;
    Ref<CasualMenuPanel> menuPanel;
    Ref<UIPanel> gameplayPanel;
    Ref<UIPanel> finishSuccessPanel;
    Ref<UIPanel> finishFailPanel;
    Ref<FadePanel> fadePanel;
    // The currency bar: shown and hidden by the state, never by HideAllPanels.
    Ref<CurrencyPanel> currencyPanel;
    Ref<NoConnectionPanel> noConnectionPanel;
    Ref<Button> startBattle;

    // Ahead of the game manager's first frame, which raises the first state change: the panels
    // must be hidden and the fade list taken by then.
    int ExecutionOrder() const override { return -1; }

    void ShowPanel(UIPanel* panel);
    // Hides the listed panels that are shown, or every one of them when `forceHide`.
    void HideAllPanels(bool forceHide);
    void OpenNewPanel(GameState newGameState);
    void OnGameStateChanged(GameState oldGameState, GameState newGameState);
    void OnGameStateFade(GameState gameState, Action onComplete);
    bool CheckIsFade(GameState oldGameState, GameState newGameState) const;
    void CheckStateForCurrencyPanel(GameState oldGameState, GameState newGameState);
    void StartBattle();

    // The list CheckIsFade reads: the game manager's own once the first frame has run.
    const std::vector<PanelTransition>& FadeTransitions() const;
    const std::vector<Ref<UIPanel>>& AllPanels() const { return _allPanels; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    std::vector<Ref<UIPanel>> _allPanels;
    // The game manager whose list is shared (a vector is a value here, so it is read through it).
    Ref<GameManager> _listOwner;
};

}  // namespace zorvik
