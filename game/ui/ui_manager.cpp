/*
 * Listens to the game state events and switches panels to match. A plain change opens the new
 * state's panel at once; a change on the fade list is left to the fade event, which opens the
 * panel from the fade screen's callback. The currency bar follows its own rule on each state
 * change, outside the panel list. Awake must collect the panels before Start hides them.
 */
#include "game/ui/ui_manager.h"

#include <algorithm>
#include <utility>

#include "game/ui/extension_method.h"

namespace zorvik {

void UIManager::Awake() {
    for (UIPanel* panel :
         {static_cast<UIPanel*>(loadingPanel.Get()), static_cast<UIPanel*>(menuPanel.Get()),
          gameplayPanel.Get(), finishSuccessPanel.Get(), finishFailPanel.Get(),
          static_cast<UIPanel*>(noConnectionPanel.Get())})
        _allPanels.emplace_back(panel);
    EventManager::GameStateChanged.Subscribe(this, &UIManager::OnGameStateChanged);
    EventManager::GameStateFaded.Subscribe(this, &UIManager::OnGameStateFade);
    if (startBattle) ExtensionMethod::PlayButtonClickSound(*startBattle);
}

void UIManager::Start() {
    // Forced, because panels that were never shown through ShowPanel report IsShown as false even
    // if their objects are active.
    HideAllPanels(true);
    // Listed only after the forced hide, so the intro is not closed here but is hidden by later
    // panel changes.
    _allPanels.emplace_back(introPanel.Get());
    if (currencyPanel) currencyPanel->HidePanel(false);
    if (startBattle) startBattle->onClick.Subscribe(this, &UIManager::StartBattle);
    if (GameManager* manager = GameManager::Instance) {
        _listOwner = manager;
        fadeTransitionList = manager->fadeTransitionList;
    }
}

void UIManager::OnDestroy() {
    // The hub outlives every scene; a manager of a scene that is gone must not hear it.
    EventManager::GameStateChanged.Unsubscribe(this, &UIManager::OnGameStateChanged);
    EventManager::GameStateFaded.Unsubscribe(this, &UIManager::OnGameStateFade);
}

const std::vector<UIManager::PanelTransition>& UIManager::FadeTransitions() const {
    // Reads the manager's list live, so later edits to it count; the copy taken in Start serves
    // once that manager is gone.
    if (const GameManager* manager = _listOwner.Get()) return manager->fadeTransitionList;
    return fadeTransitionList;
}

void UIManager::ShowPanel(UIPanel* panel) {
    // Runs before the null check, so a state without a panel still clears the screen. A panel that
    // is already shown gets hidden and shown again, and raises both events.
    HideAllPanels(false);
    if (!panel) return;
    panel->gameObject.SetActive(true);
    panel->ShowPanel();
}

void UIManager::HideAllPanels(bool forceHide) {
    // A copy: a hide override may change what is listed.
    const std::vector<Ref<UIPanel>> panels = _allPanels;
    for (const Ref<UIPanel>& entry : panels) {
        UIPanel* panel = entry.Get();
        if (panel && (panel->IsShown() || forceHide)) panel->HidePanel(false);
    }
}

void UIManager::OpenNewPanel(GameState newGameState) {
    switch (newGameState) {
        case GameState::None:
            HideAllPanels(false);
            break;
        case GameState::Loading:
            ShowPanel(loadingPanel.Get());
            break;
        case GameState::Menu:
            ShowPanel(menuPanel.Get());
            break;
        case GameState::Gameplay:
            ShowPanel(gameplayPanel.Get());
            break;
        case GameState::FinishSuccess:
            ShowPanel(finishSuccessPanel.Get());
            break;
        case GameState::FinishFail:
            ShowPanel(finishFailPanel.Get());
            break;
        case GameState::NoConnection:
            ShowPanel(noConnectionPanel.Get());
            break;
        case GameState::Intro:
            ShowPanel(introPanel.Get());
            break;
    }
}

void UIManager::OnGameStateChanged(GameState oldGameState, GameState newGameState) {
    // Comes before the fade check, so on a faded change the bar switches at once while the panel
    // waits for the cover.
    CheckStateForCurrencyPanel(oldGameState, newGameState);
    if (!CheckIsFade(oldGameState, newGameState)) OpenNewPanel(newGameState);
}

void UIManager::OnGameStateFade(GameState gameState, Action onComplete) {
    // The fade may finish after this manager is destroyed. Through the Ref, `done` still runs then
    // and only the panel change is skipped.
    const Ref<UIManager> self = this;
    Action onClosed = [self, gameState, done = std::move(onComplete)] {
        // The caller's step goes first, so its work is finished before the new panel opens.
        if (done) done();
        if (UIManager* manager = self.Get()) manager->OpenNewPanel(gameState);
    };
    if (FadePanel* fade = fadePanel.Get()) {
        fade->PlayFadeAnimation(std::move(onClosed), nullptr);
    } else {
        // No cover to play: the change must still happen.
        onClosed();
    }
}

bool UIManager::CheckIsFade(GameState oldGameState, GameState newGameState) const {
    const std::vector<PanelTransition>& list = FadeTransitions();
    // Direction matters: an entry from Menu to Gameplay does not make the way back from Gameplay
    // to Menu fade.
    return std::find(list.begin(), list.end(), PanelTransition{oldGameState, newGameState}) !=
           list.end();
}

void UIManager::CheckStateForCurrencyPanel(GameState, GameState newGameState) {
    CurrencyPanel* bar = currencyPanel.Get();
    if (!bar) return;
    switch (newGameState) {
        case GameState::Menu:
        case GameState::Gameplay:
        case GameState::FinishSuccess:
            bar->ShowPanel();
            break;
        default:
            // True marks a hide by the currency rule, unlike the plain hide in Start.
            bar->HidePanel(true);
            break;
    }
}

void UIManager::StartBattle() {
    if (GameManager* manager = GameManager::Instance) manager->CheckConnectionAndStartGameplay();
}

}  // namespace zorvik
