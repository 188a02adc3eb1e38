// Which panel each state shows, the currency bar rule, the order of hides, shows and state
// listeners on plain and on faded changes, and the start button.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/core/screen.h"
#include "engine/store/store.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "game/core/game_manager.h"
#include "game/ui/extension_method.h"
#include "game/ui/ui_manager.h"

namespace zorvik {
namespace {

using Log = std::vector<std::string>;

// Notes every show and hide it receives, by name, as overrides and as events.
template <class Base>
class Logged : public Base {
public:
    std::string label;
    // Has to be set before the first show or hide, as the hooks below use it unchecked; the
    // fixture's Panel sets it right after adding the component.
    Log* log = nullptr;
    // The base runs first, so the entry is written once its work is done. The override writes
    // "show" and the event listener "shown", which lets a test tell the two apart and check their
    // order.
    void OnShowPanel() override {
        Base::OnShowPanel();
        log->push_back(label + " show");
    }
    void OnHidePanel(bool faded) override {
        Base::OnHidePanel(faded);
        log->push_back(label + (faded ? " hide faded" : " hide"));
    }
    void Shown() { log->push_back(label + " shown"); }
    void Hidden() { log->push_back(label + " hidden"); }
};

// Panel hooks, panel events, state changes and completions all write into one log, so comparing it
// with an expected list checks their order across objects. Build makes a fresh scene and runs its
// first frame, after which the intro is up; most tests then clear the log to look at a single
// change.
class UIManagerTest : public testing::Test {
protected:
    void SetUp() override {
        Store::OpenInMemory();
        Screen::Set(1080, 1920);
        // Subscribed before any UIManager exists; the expected logs have the state entry ahead of
        // the panel entries that the change causes. The address of stateKey identifies this
        // listener when it is removed.
        EventManager::GameStateChanged.Subscribe(this, &stateKey, [this](GameState, GameState b) {
            log.push_back(std::string("state ") + GameStateName(b));
        });
    }
    void TearDown() override {
        // The scene goes first, while the log its panels write to and the store are still there.
        // Left to the members' own destruction, log would go before scene, being declared after
        // it.
        scene.reset();
        // The event is static and outlives the fixture, so a listener left behind would write into
        // a destroyed log.
        EventManager::GameStateChanged.Unsubscribe(this, &stateKey);
        Store::Close();
    }

    // Makes a full-size panel of type T that reports to the log. Label, log and listeners are set
    // before the scene starts, because the first frame already hides panels.
    template <class T>
    T& Panel(const std::string& label) {
        GameObject& object = scene->CreateGameObject(label, &canvas->transform);
        RectTransform::Ensure(object).Stretch();
        object.AddComponent<CanvasGroup>();
        auto& panel = object.AddComponent<Logged<T>>();
        panel.label = label;
        panel.log = &log;
        panel.OnPanelShown.Subscribe(&panel, &Logged<T>::Shown);
        panel.OnPanelHidden.Subscribe(&panel, &Logged<T>::Hidden);
        return panel;
    }

    // The game manager before or after the UI, to show that the start-up order does not
    // depend on which was made first.
    void Build(bool managerFirst = true, std::vector<GameStateTransition> fades = {}) {
        log.clear();
        // Destroys the old scene before the new one is made. The assignment alone would build the
        // new scene first, and two would exist for a moment when a test calls Build twice.
        scene.reset();
        scene = std::make_unique<Scene>();
        if (managerFirst) MakeGameManager(fades);
        canvas = &scene->CreateGameObject("Canvas").AddComponent<Canvas>();
        GameObject& object = scene->CreateGameObject("UIManager");
        ui = &object.AddComponent<UIManager>();
        ui->introPanel = &Panel<IntroPanel>("intro");
        ui->introPanel->startWaitTime = 100;  // these tests step the states by hand
        ui->loadingPanel = &Panel<LoadingPanel>("loading");
        ui->menuPanel = &Panel<CasualMenuPanel>("menu");
        ui->gameplayPanel = &Panel<UIPanel>("gameplay");
        ui->finishSuccessPanel = &Panel<UIPanel>("success");
        ui->finishFailPanel = &Panel<UIPanel>("fail");
        ui->noConnectionPanel = &Panel<NoConnectionPanel>("noconnection");
        ui->currencyPanel = &Panel<CurrencyPanel>("currency");
        GameObject& fadeObject = scene->CreateGameObject("Fade", &canvas->transform);
        fade = &fadeObject.AddComponent<FadePanel>();
        // The horizontal fade works with the two rects set below as left and right.
        fade->fadeType = FadePanel::FadeType::HorizontalFade;
        ui->fadePanel = fade;
        fade->left = &RectTransform::Ensure(scene->CreateGameObject("L", &fadeObject.transform));
        fade->right = &RectTransform::Ensure(scene->CreateGameObject("R", &fadeObject.transform));
        start = &scene->CreateGameObject("Start", &canvas->transform).AddComponent<Button>();
        ui->startBattle = start;
        if (!managerFirst) MakeGameManager(fades);
        scene->Start();
        // Runs the first frame, in which the panels are hidden and the intro comes up; its entries
        // are in the log on return.
        scene->Step(kFrame);
    }
    void MakeGameManager(const std::vector<GameStateTransition>& fades) {
        manager = &scene->CreateGameObject("GameManager").AddComponent<GameManager>();
        // Filled in before the scene starts. Pairs are ordered, from the old state to the new one.
        manager->fadeTransitionList = fades;
    }
    void Run(float seconds) { scene->Advance(seconds, kFrame); }
    // The expected panel for each state, written out here so that the test does not lean on the UI
    // manager's own choice. None gives null, which matches no listed panel, so all of them must
    // then be hidden.
    UIPanel* PanelOf(GameState state) const {
        switch (state) {
            case GameState::Intro:
                return ui->introPanel.Get();
            case GameState::Loading:
                return ui->loadingPanel.Get();
            case GameState::Menu:
                return ui->menuPanel.Get();
            case GameState::Gameplay:
                return ui->gameplayPanel.Get();
            case GameState::FinishSuccess:
                return ui->finishSuccessPanel.Get();
            case GameState::FinishFail:
                return ui->finishFailPanel.Get();
            case GameState::NoConnection:
                return ui->noConnectionPanel.Get();
            default:
                return nullptr;
        }
    }
    // The panels that take turns, one per state. The currency bar is left out because it follows
    // its own rule and can be up beside one of them.
    std::vector<UIPanel*> Listed() const {
        return {ui->introPanel.Get(),       ui->loadingPanel.Get(),       ui->menuPanel.Get(),
                ui->gameplayPanel.Get(),    ui->finishSuccessPanel.Get(), ui->finishFailPanel.Get(),
                ui->noConnectionPanel.Get()};
    }

    static constexpr float kFrame = 1.0f / 60.0f;
    int stateKey = 0;
    std::unique_ptr<Scene> scene;
    Log log;
    GameManager* manager = nullptr;
    Canvas* canvas = nullptr;
    UIManager* ui = nullptr;
    FadePanel* fade = nullptr;
    Button* start = nullptr;
};

TEST_F(UIManagerTest, FirstFrameHidesEveryListedPanelThenTheIntroComesUp) {
    for (bool managerFirst : {true, false}) {
        SCOPED_TRACE(managerFirst ? "game manager made first" : "game manager made last");
        Build(managerFirst);
        // Six state panels and the currency bar are hidden before the state is announced; the
        // intro has no hide entry. Entering Intro then hides the bar a second time, this time
        // faded, before the intro shows.
        const Log expected = {
            "loading hide",    "loading hidden",  "menu hide",         "menu hidden",
            "gameplay hide",   "gameplay hidden", "success hide",      "success hidden",
            "fail hide",       "fail hidden",     "noconnection hide", "noconnection hidden",
            "currency hide",   "currency hidden", "state Intro",       "currency hide faded",
            "currency hidden", "intro show",      "intro shown"};
        EXPECT_EQ(log, expected);
        EXPECT_EQ(ui->AllPanels().size(), 7u);
        // The intro comes last in the manager's list, which also sets the order of a forced hide.
        EXPECT_EQ(ui->AllPanels().back(), ui->introPanel.Get());
    }
}

// Entering each state: the one panel it shows, and what happens to the currency bar.
struct StateCase {
    GameState state;
    bool barShown;
};

TEST_F(UIManagerTest, EachStateShowsItsPanelAloneAndSetsTheCurrencyBar) {
    Build();
    const StateCase cases[] = {
        {GameState::Loading, false},      {GameState::Menu, true},
        {GameState::Gameplay, true},      {GameState::FinishSuccess, true},
        {GameState::FinishFail, false},   {GameState::NoConnection, false},
        {GameState::Menu, true},          {GameState::Intro, false},
        {GameState::FinishSuccess, true}, {GameState::None, false},
    };
    GameState previous = GameState::Intro;
    for (const StateCase& c : cases) {
        SCOPED_TRACE(GameStateName(c.state));
        log.clear();
        // Raises the event directly, past the game manager, so states can follow in any order and
        // no fade is involved.
        EventManager::OnGameStateChanged(previous, c.state);
        previous = c.state;
        UIPanel* expected = PanelOf(c.state);
        for (UIPanel* panel : Listed()) {
            EXPECT_EQ(panel->IsShown(), panel == expected) << panel->gameObject.name;
            // Both the panel's own flag and its object's active state must agree, so a panel
            // marked hidden but still active fails.
            EXPECT_EQ(panel->gameObject.IsActiveSelf(), panel == expected)
                << panel->gameObject.name;
        }
        EXPECT_EQ(ui->currencyPanel->IsShown(), c.barShown);
        const std::string bar = c.barShown ? "currency shown" : "currency hidden";
        // One entry per change even when nothing looks different: from Menu to Gameplay the bar
        // stays up and is shown again, and from Intro to Loading it is hidden again.
        EXPECT_EQ(std::count(log.begin(), log.end(), bar), 1);
        if (!c.barShown) {
            EXPECT_EQ(std::count(log.begin(), log.end(), "currency hide faded"), 1);
        }
    }
}

TEST_F(UIManagerTest, ShowingTheShownPanelHidesItFirst) {
    Build();
    ui->ShowPanel(ui->gameplayPanel.Get());
    log.clear();
    // The panel is already up, yet it goes through a full hide and show, so its hooks and
    // listeners run again.
    ui->ShowPanel(ui->gameplayPanel.Get());
    EXPECT_EQ(log, (Log{"gameplay hide", "gameplay hidden", "gameplay show", "gameplay shown"}));
}

TEST_F(UIManagerTest, PlainHideLeavesHiddenPanelsAloneAndForcedHideReachesEveryListedOne) {
    Build();
    // Showing the menu also hides the intro that Build left up, so the menu is the only panel the
    // plain hide finds.
    ui->ShowPanel(ui->menuPanel.Get());
    log.clear();
    ui->HideAllPanels(false);
    EXPECT_EQ(log, (Log{"menu hide", "menu hidden"}));
    log.clear();
    ui->HideAllPanels(true);
    EXPECT_EQ(log.size(), 14u);  // seven listed panels, each its override and its event
    EXPECT_EQ(log.front(), "loading hide");
    EXPECT_EQ(log.back(), "intro hidden");
    // The currency bar is not among the listed panels, so even a forced hide passes it by.
    EXPECT_EQ(std::count(log.begin(), log.end(), "currency hidden"), 0);
}

TEST_F(UIManagerTest, FadedChangeOpensTheNewPanelBehindTheCoverAfterEveryStateListener) {
    Build(true, {{GameState::Menu, GameState::Gameplay}});
    // Intro to Menu is not in the fade list, so this change is done on return and the menu is up
    // without a frame being run.
    manager->ChangeCurrentGameState(GameState::Menu, nullptr);
    ASSERT_TRUE(ui->menuPanel->IsShown());
    log.clear();
    manager->ChangeCurrentGameState(GameState::Gameplay, [this] { log.push_back("completion"); });
    // The old panel stays up under the closing cover; nobody has heard of the change yet.
    EXPECT_TRUE(log.empty());
    // 0.2 s in, the cover is still closing. The swap comes in the next 0.1 s, when the cover has
    // closed.
    Run(0.2f);
    EXPECT_TRUE(ui->menuPanel->IsShown());
    EXPECT_TRUE(ui->menuPanel->gameObject.IsActiveSelf());
    EXPECT_FALSE(ui->gameplayPanel->IsShown());
    Run(0.1f);
    // State listeners and the completion run before the panels swap, so code in either still finds
    // the old panel up. The currency bar changes together with the state, ahead of the swap.
    EXPECT_EQ(log, (Log{"state Gameplay", "currency show", "currency shown", "completion",
                        "menu hide", "menu hidden", "gameplay show", "gameplay shown"}));
    // The cover is still up: it opens again over the new panel.
    EXPECT_TRUE(fade->GetComponent<CanvasGroup>()->blocksRaycasts);
    // By 0.7 s the cover has opened again and lets the pointer through.
    Run(0.4f);
    EXPECT_FALSE(fade->GetComponent<CanvasGroup>()->blocksRaycasts);
}

TEST_F(UIManagerTest, ChangeOutsideTheFadeListOpensAtOnce) {
    Build(true, {{GameState::Menu, GameState::Gameplay}});
    manager->ChangeCurrentGameState(GameState::Menu, nullptr);
    manager->ChangeCurrentGameState(GameState::FinishFail, nullptr);
    // No time is run after the change, so the panel must be up as soon as the call returns.
    EXPECT_TRUE(ui->finishFailPanel->IsShown());
    EXPECT_FALSE(ui->menuPanel->IsShown());
}

TEST_F(UIManagerTest, FadeListIsTheGameManagersOwn) {
    Build(true, {{GameState::Loading, GameState::Menu}});
    EXPECT_TRUE(ui->CheckIsFade(GameState::Loading, GameState::Menu));
    // The reversed pair does not match: a fade listed one way does not apply on the way back.
    EXPECT_FALSE(ui->CheckIsFade(GameState::Menu, GameState::Loading));
    // The list is changed after start-up and the answer follows, so the UI manager must read the
    // game manager's list at each check and not keep a copy.
    manager->fadeTransitionList.push_back({GameState::Menu, GameState::Gameplay});
    EXPECT_TRUE(ui->CheckIsFade(GameState::Menu, GameState::Gameplay));
    manager->fadeTransitionList.clear();
    EXPECT_FALSE(ui->CheckIsFade(GameState::Loading, GameState::Menu));
}

TEST_F(UIManagerTest, StartButtonPlaysTheClickThenStartsGameplay) {
    Build();
    manager->ChangeCurrentGameState(GameState::Menu, nullptr);
    int key = 0;
    // A static event, so the listener is removed again before key, whose address identifies it,
    // goes out of scope.
    ExtensionMethod::OnButtonClicked.Subscribe(this, &key, [this] { log.push_back("click"); });
    log.clear();
    // Raises the button's event by hand, without a pointer. The click entry must come before the
    // state change that the same press causes.
    start->onClick.Raise();
    ExtensionMethod::OnButtonClicked.Unsubscribe(this, &key);
    EXPECT_EQ(manager->CurrentGameState(), GameState::Gameplay);
    // Panel and currency entries follow these two, so only a minimum is checked, and it guards the
    // indexing below.
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0], "click");
    EXPECT_EQ(log[1], "state Gameplay");
    EXPECT_TRUE(ui->gameplayPanel->IsShown());
}

TEST_F(UIManagerTest, WithoutAFadeScreenAFadedChangeStillHappens) {
    Build(true, {{GameState::Menu, GameState::Gameplay}});
    // Taken away after start-up while the pair stays in the fade list, so the manager wants a fade
    // but has no cover to run it. The change must then happen at once, with no frame run.
    ui->fadePanel = nullptr;
    manager->ChangeCurrentGameState(GameState::Menu, nullptr);
    manager->ChangeCurrentGameState(GameState::Gameplay, nullptr);
    EXPECT_TRUE(ui->gameplayPanel->IsShown());
}

}  // namespace
}  // namespace zorvik
