/*
 * Builds the whole game scene in a fixed order: saving, sound, settings, economy, stage, puzzle
 * game, then the screens. Steps pass their results on through MainScene, and the screen builders
 * rely on what earlier ones left there. A step whose content cannot be read adds to `fatalErrors`
 * and returns early, and later steps test for the pieces they need. The settings handler travels
 * along as `switches` and collects the objects that the feature switches act on.
 */
#include "game/scene/main_scene.h"

#include "engine/core/core.h"
#include "engine/services/localization_component.h"
#include "engine/store/store_frame_commit.h"
#include "engine/ui/canvas_render_system.h"
#include "engine/ui/safe_area_fitter.h"
#include "engine/ui/sprite_atlas.h"
#include "engine/ui/ui_factory.h"
#include "game/bonus/bonus_run.h"
#include "game/core/game_manager.h"
#include "game/core/game_settings.h"
#include "game/core/game_settings_handler.h"
#include "game/core/gameplay_controller.h"
#include "game/core/save_manager.h"
#include "game/economy/currency_controller.h"
#include "game/economy/currency_data.h"
#include "game/economy/currency_manager.h"
#include "game/economy/reward_multiplier_data.h"
#include "game/feedback/audio_setup.h"
#include "game/leaderboard/leaderboard_builder.h"
#include "game/leaderboard/leaderboard_content.h"
#include "game/leaderboard/leaderboard_panel.h"
#include "game/leaderboard/league_up_panel.h"
#include "game/menu/accuracy_widget_builder.h"
#include "game/menu/bottom_menu_builder.h"
#include "game/puzzle/level_list.h"
#include "game/puzzle/puzzle_scene_setup.h"
#include "game/retention/daily_missions_controller.h"
#include "game/retention/login_rewards_controller.h"
#include "game/retention/main_menu.h"
#include "game/retention/notification_manager.h"
#include "game/retention/rate_us_panel.h"
#include "game/retention/retention_builder.h"
#include "game/retention/wheel_controller.h"
#include "game/scene/autoplay_bot.h"
#include "game/scene/bonus_run_setup.h"
#include "game/scene/currency_bar.h"
#include "game/scene/daily_event_entries.h"
#include "game/scene/daily_puzzle_entry.h"
#include "game/scene/level_header.h"
#include "game/scene/models/game_block_model.h"
#include "game/scene/models/sea_decorations.h"
#include "game/scene/models/ship_framing.h"
#include "game/scene/models/ship_model.h"
#include "game/scene/models/ship_preparer.h"
#include "game/scene/models/stage_set.h"
#include "game/scene/theme_looks.h"
#include "game/ui/hud_builders.h"
#include "game/ui/hud_settings.h"
#include "game/ui/ui_shell_builder.h"
#include "game/ui/ui_shell_content.h"
#include "game/util/content_errors.h"

namespace zorvik {

namespace {

// Authored data assets live as long as the process, as an engine's loaded assets would.
GameSettings& SceneSettings() {
    // The settings handler is given a pointer to this object, so it must not be a local of the
    // builder. Building a scene again assigns new values into it, and its address stays the same.
    static GameSettings settings;
    return settings;
}
LeaderboardData& SceneLeaderboardData() {
    static LeaderboardData data;
    return data;
}

BottomMenuContent& SceneMenuContent() {
    static BottomMenuContent content;
    return content;
}

void BuildSaving(Scene& scene) {
    // First root, so that it is destroyed last: every saved component saves through it.
    scene.CreateGameObject("SaveManager").AddComponent<SaveManager>();
    scene.System<StoreFrameCommit>();
}

// The content of one authored file, or nothing with its errors added to the fatal list.
template <class T>
std::optional<T> Required(std::optional<T> loaded, const ContentErrors& errors, MainScene& result) {
    // Logged before the test, so that messages are written out whether or not the load succeeds. A
    // value that came with errors is dropped too: the caller gets either content read without
    // errors or nothing. `errors` is a reference, so it is already filled when a call loads the
    // content in its first argument.
    errors.Log();
    if (!loaded || errors.HasErrors()) {
        result.fatalErrors.push_back(errors.Summary());
        return std::nullopt;
    }
    return loaded;
}

void BuildEconomy(Scene& scene, const std::string& contentDir, MainScene& result) {
    ContentErrors errors;
    std::optional<CurrencyData> data =
        LoadCurrencyData(contentDir + "/economy/currencies.json", errors, "currencies.json");
    errors.Log();
    // Looser than Required(): errors next to usable data are logged and the data is kept. When
    // there is no data, no CurrencyManager is created.
    if (!data) {
        result.fatalErrors.push_back(errors.Summary());
        return;
    }
    CurrencyManager& manager =
        scene.CreateGameObject("CurrencyManager").AddComponent<CurrencyManager>();
    manager.currencyData = std::move(*data);
}

void BuildGame(Scene& scene, const MainSceneOptions& options, const StageSet& set,
               MainScene& result) {
    LevelList::Result list = LevelList::Load(options.contentDir);
    // Leaving here keeps `result.gameManager` unset, which is how BuildScreens learns that there
    // is no game to build screens for.
    if (list.levels.empty()) {
        result.fatalErrors.push_back("no level could be loaded from " + options.contentDir +
                                     "/levels.json");
        return;
    }
    PuzzleSceneSetup::Options puzzle;
    puzzle.levels = list.Numbered();
    puzzle.blockTemplate = GameBlockModel::Prefab();
    puzzle.smallShip = ShipModel::SmallPrefab();
    puzzle.bigShip = ShipModel::BigPrefab();
    puzzle.dock = set.dock;
    // The options are moved from here, so the lines below must take what they need from `built` or
    // `set`.
    const PuzzleScene built = PuzzleSceneSetup::Build(scene, std::move(puzzle));
    built.gameplayController->cameraController = set.cameraController;
    // The stage may come without framing, while its camera controller is handed over untested.
    if (set.framing) set.framing->levelLoader = built.levelLoader;
    scene.CreateGameObject("Ship Preparer").AddComponent<ShipPreparer>().levels =
        built.levelController;
    result.gameManager = built.gameManager;
    result.gameplayController = built.gameplayController;
}

// Where a screen's own content goes: its safe area, or the screen itself when it has none.
Transform& SafeAreaOf(Transform& panel) {
    Transform* safe = panel.Find("SafeArea");
    return safe ? *safe : panel;
}

// The features that bring the player back, on the menu's main page and the canvas above the
// screens; the feature switches get their objects.
void BuildRetentionFeatures(Scene& scene, const MainSceneOptions& options, const UiShell& shell,
                            CurrencyPanel& currencyBar, GameSettingsHandler& switches,
                            MainScene& result) {
    // Needs `result.mainMenu`, so the menu component must be added before this runs.
    RetentionSetup setup;
    setup.contentDir = options.contentDir;
    setup.mainMenu = result.mainMenu;
    setup.menuColumn = &shell.menu.slots.leftColumn;
    setup.overlay = &shell.overlayCanvas.transform;
    Retention built = BuildRetention(scene, setup);
    for (std::string& error : built.fatalErrors) result.fatalErrors.push_back(std::move(error));
    // Moving the strings out leaves the vector as long as it was, so this still tells whether the
    // build failed. The pointers below are followed only past this point.
    if (!built.fatalErrors.empty()) return;
    switches.notificationManager = &built.notificationManager->gameObject;
    switches.wheelOfFortune = &built.wheel->gameObject;
    switches.wheelOfFortuneButton = built.wheelButton;
    switches.dailyReward = &built.dailyMissions->gameObject;
    switches.dailyRewardButton = built.dailyMissionsButton;
    switches.loginReward = &built.loginRewards->gameObject;
    switches.loginRewardButton = built.loginRewardsButton;
    switches.rateUsPanel = &built.rateUsPanel->gameObject;
    // The gem counter is optional; without it the gem switch gets no object from here.
    if (CurrencyController* gems = currencyBar.gemCurrencyController.Get())
        switches.gemPanel = &gems->gameObject;
    // Stored on success alone. The event page reads its daily rows from here and skips the
    // controllers that are not set.
    result.retention = built;
}

// The tab bar with its pages, and the looks of the themes the player wears. The pages lie over
// the main page and under the bar and the settings gear.
EventPanel* BuildMenuExtras(Scene& scene, const std::string& contentDir, UiShell& shell,
                            UIPanel& mainMenu, GameSettingsHandler& switches, MainScene& result) {
    ContentErrors errors;
    std::optional<BottomMenuContent> content =
        Required(LoadBottomMenuContent(contentDir, errors), errors, result);
    if (!content) return nullptr;
    // Moved into the lasting copy before the menu is built, because the builder is handed that
    // copy and the local one ends with this function.
    SceneMenuContent() = std::move(*content);
    RectTransform& slot = shell.menu.slots.bottomMenu;
    Transform& fixed = *slot.transform.Parent();
    RectTransform& pages = ui::CreatePanel(shell.menu.panel.transform, "Pages");
    pages.gameObject.AddComponent<SafeAreaFitter>();
    // Taking the index of the layer that holds the bar puts the pages just below it and moves that
    // layer up by one. With the main page at 0 and the layer at 1, the pages end at 1 and the
    // layer at 2.
    pages.transform.SetSiblingIndex(fixed.SiblingIndex());
    BottomMenu menu = BuildBottomMenu(scene, pages.transform, slot, shell.overlayCanvas.transform,
                                      mainMenu, SceneMenuContent());
    ThemeLooks& looks = menu.themes.gameObject.AddComponent<ThemeLooks>();
    looks.themes = &menu.themes;
    switches.bottomMenu = &menu.bar;
    // Reads `result.retention`, so the retention features must be built first. The daily rows are
    // added ahead of the puzzle's row.
    AddDailyEventEntries(menu.events, result.retention);
    AddDailyPuzzleEntry(menu.events);
    return &menu.events;
}

// The bonus run's screens lie under the currency bar, so that its gold is seen flying in.
void BuildBonus(Scene& scene, const MainSceneOptions& options, const StageSet& set, UiShell& shell,
                Canvas& canvas, CurrencyPanel& currencyBar, EventPanel* events, MainScene& result) {
    BonusRunSetup setup;
    setup.contentDir = options.contentDir;
    setup.canvas = &canvas.transform;
    setup.overlay = &shell.overlayCanvas.transform;
    setup.menuPanel = shell.uiManager.menuPanel.Get();
    setup.fade = &shell.fadePanel;
    setup.gold = currencyBar.currencyController.Get();
    setup.brain = set.brain;
    // May be null, when the bottom menu's content could not be read.
    setup.events = events;
    BonusRun* run = BuildBonusRun(scene, setup, result.fatalErrors);
    if (!run) return;
    result.bonusRun = run;
    // Read once and used twice: the second insert pushes the first one up. With the bar at 5, the
    // result panel takes 5 and then moves to 6 as the HUD takes 5, and the bar ends at 7, above
    // both.
    const int under = currencyBar.transform.SiblingIndex();
    run->resultPanel->transform.SetSiblingIndex(under);
    run->hud->transform.SetSiblingIndex(under);
}

// The leaderboard over the menu, its button in the menu's right column, and the runs it plays
// after won levels; the feature switch reaches it through the settings handler.
void BuildLeaderboardScreens(Scene& scene, const MainSceneOptions& options, UiShell& shell,
                             GameSettingsHandler& switches, MainScene& result) {
    ContentErrors errors;
    std::optional<LeaderboardContent> content =
        Required(LeaderboardContent::Load(options.contentDir, errors), errors, result);
    // The gameplay controller is needed as well, since the rank system built below is attached to
    // it.
    if (!content || !result.gameplayController) return;
    // Copied to the lasting store before the screens are built, as they are handed a reference to
    // it.
    SceneLeaderboardData() = content->Data();
    LeaderboardMenuButton button =
        BuildLeaderboardMenuButton(shell.menu.slots.rightColumn.transform);
    LeaderboardScreens screens = BuildLeaderboard(scene, shell.overlayCanvas.transform, *content,
                                                  SceneLeaderboardData(), button);
    result.gameplayController->playerRankSystem = &screens.playerRankSystem;
    switches.leaderboard = &screens.root;
    switches.leaderboardButton = &button.holder;
    // A run earned by the win is offered once the climb (and any promotion) is over.
    if (result.bonusRun) result.bonusRun->offerAfter = {&screens.panel, &screens.leagueUpPanel};
}

// Every screen: the shell (intro, loading, menu, settings, fade), the HUD, the level-end screens
// and the currency bar, handed to the UI manager before anything wakes.
void BuildScreens(Scene& scene, const MainSceneOptions& options, const StageSet& set,
                  GameSettingsHandler& switches, MainScene& result) {
    // One error list per file, so that a mistake in one does not make Required() reject the
    // others.
    ContentErrors shellErrors, hudErrors, multiplierErrors;
    std::optional<UiShellContent> shellContent = Required(
        UiShellContent::Load(options.contentDir + "/ui/shell.json", shellErrors, "shell.json"),
        shellErrors, result);
    std::optional<HudSettings> hud =
        Required(HudSettings::Load(options.contentDir + "/ui/hud.json", hudErrors, "hud.json"),
                 hudErrors, result);
    std::optional<RewardMultiplierData> multiplier =
        Required(RewardMultiplierData::Load(options.contentDir + "/economy/reward_multiplier.json",
                                            multiplierErrors, "reward_multiplier.json"),
                 multiplierErrors, result);
    // Tested after the three loads rather than after each, so a single start reports the broken
    // files together. A missing game manager means that no level was loaded.
    if (!shellContent || !hud || !multiplier || !result.gameManager) return;

    Canvas& canvas = ui::CreateCanvas(scene, "Canvas");
    UiShell shell = BuildUIShell(scene, canvas, *shellContent);
    GameplayPanel& gameplay = BuildGameplayPanel(scene, canvas.transform, *hud);
    // The camera is optional here: a stage without one passes null.
    FinishSuccessPanel& won =
        BuildFinishSuccessPanel(scene, canvas.transform, *hud,
                                set.gameCamera ? &set.gameCamera->transform : nullptr, *multiplier);
    FinishFailPanel& lost = BuildFinishFailPanel(scene, canvas.transform, *hud);
    BuildLevelHeader(scene, SafeAreaOf(gameplay.transform));
    BuildLevelLabel(scene, SafeAreaOf(shell.menu.mainPage.transform));
    // Made after the play and level-end screens, which places it above them on the canvas.
    // BuildBonus later uses its position to slip the bonus screens in underneath.
    CurrencyPanel& currencyBar = BuildCurrencyBar(scene, canvas.transform);
    BuildTapToStart(shell.menu.tapToStartArea.transform);
    // Set before the retention features and the menu extras, which both take the main menu from
    // `result`.
    result.mainMenu = &shell.menu.mainPage.gameObject.AddComponent<MainMenu>();
    // Between the shop and inventory tabs on its left and the upgrade and event tabs on its right.
    result.mainMenu->order = 2;
    // The order of the next three builds matters: the menu extras read the retention features for
    // their rows, and the bonus run takes the event panel that the extras return.
    BuildRetentionFeatures(scene, options, shell, currencyBar, switches, result);
    EventPanel* events =
        BuildMenuExtras(scene, options.contentDir, shell, *result.mainMenu, switches, result);
    BuildBonus(scene, options, set, shell, canvas, currencyBar, events, result);
    BuildHandController(scene, *hud);

    shell.uiManager.gameplayPanel = &gameplay;
    shell.uiManager.finishSuccessPanel = &won;
    shell.uiManager.finishFailPanel = &lost;
    shell.uiManager.currencyPanel = &currencyBar;
    result.gameManager->fadeTransitionList = shellContent->fade.transitions;
    // No null test is needed for the gameplay controller: BuildGame sets it together with the game
    // manager, which was tested above.
    result.gameplayController->mainCurrency = currencyBar.currencyController;
    won.PayOnEveryWinOf(*result.gameplayController);
    // Comes after BuildBonus, because it tells an existing bonus run which panels to wait for.
    // Built earlier, it would find no run and the offer would not be held back.
    BuildLeaderboardScreens(scene, options, shell, switches, result);
    // The daily bonus stop under the leaderboard button.
    BuildAccuracyBonus(shell.menu.slots.rightColumn.transform, 560, shell.overlayCanvas.transform);
}

GameSettingsHandler& BuildSettings(Scene& scene, const std::string& contentDir,
                                   GameObject& audioObject) {
    ContentErrors errors;
    // Settings errors are logged and do not join the fatal list: the loader returns a settings
    // object either way, and the game goes on with it.
    SceneSettings() =
        LoadGameSettings(contentDir + "/game_settings.json", errors, "game_settings.json");
    errors.Log();
    GameObject& object = scene.CreateGameObject("GameSettings");
    LocalizationComponent& localization = object.AddComponent<LocalizationComponent>();
    GameSettingsHandler& handler = object.AddComponent<GameSettingsHandler>();
    handler.gameSettings = &SceneSettings();
    handler.localization = &localization;
    // Looked up on the audio object, so sound has to be built first. With sound switched off
    // nothing was added to that object, and the handler gets a null controller.
    handler.audioController = audioObject.GetComponent<AudioController>();
    return handler;
}

void BuildSound(Scene& scene, const MainSceneOptions& options, GameObject*& audioObject,
                MainScene& result) {
    GameObject& object = scene.CreateGameObject("Audio");
    // Handed out before the sound switch is tested, because BuildSettings needs the object even in
    // a silent game.
    audioObject = &object;
    if (!options.withSound) return;
    std::vector<std::string> errors;
    const GameAudio audio = AddGameAudio(object, options.contentDir, errors);
    // Sound problems become fatal only when no effects came back; the messages are then copied one
    // by one.
    if (!audio.effects) {
        for (const std::string& error : errors) result.fatalErrors.push_back(error);
    }
}

}  // namespace

MainScene BuildMainScene(Scene& scene, const MainSceneOptions& options) {
    MainScene result;
    // Held until the function returns, so that components do not wake while pointers between them
    // are still being filled in by later steps.
    Scene::HookBatch batch(scene);
    BuildSaving(scene);
    GameObject* audioObject = nullptr;
    BuildSound(scene, options, audioObject, result);
    // `audioObject` is followed here without a test, which is sound because BuildSound sets it on
    // both of its paths.
    GameSettingsHandler& switches = BuildSettings(scene, options.contentDir, *audioObject);
    BuildEconomy(scene, options.contentDir, result);
    // Lends its dock, cameras and brain to the game, the success screen and the bonus run, so it
    // comes before them.
    const StageSet set = StageSet::Build(scene);
    SeaDecorations::Build(scene);
    BuildGame(scene, options, set, result);
    BuildScreens(scene, options, set, switches, result);
    // The splash and the loading screen draw no sprites: the atlas goes to the GPU under them.
    scene.System<CanvasRenderSystem>().UploadAhead(SpriteAtlas::Default().Texture());
    // Zero or a negative count means no bot, and `result.autoplay` is left as it was.
    if (options.autoplayLevels > 0) {
        AutoplayBot& bot = scene.CreateGameObject("AutoplayBot").AddComponent<AutoplayBot>();
        bot.levelsToPlay = options.autoplayLevels;
        result.autoplay = &bot;
    }
    // Returned even after failures, with the scene perhaps partly built. The caller has to look at
    // `fatalErrors` before using the pointers, as some may be unset.
    return result;
}

}  // namespace zorvik
