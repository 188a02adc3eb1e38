/*
 * Reads and checks the bonus run's content, then puts the run into the main scene. The run file
 * and the stage table are first turned into one checked bundle, and only if that succeeds are
 * scene objects made. The screens and the pop-up are built at once, while the road, runner and
 * cameras are only described in a template handed to the mini game host, which builds them under a
 * parent when it is instantiated. The component that ties these together gets plain pointers to
 * the host, the screens and the caller's panels, so those must stay alive as long as it uses them.
 */
#include "game/scene/bonus_run_setup.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/render/camera_brain.h"
#include "engine/render/virtual_camera.h"
#include "engine/services/localization.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/safe_area_fitter.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_theme.h"
#include "game/bonus/bonus_run.h"
#include "game/bonus/bonus_run_stock.h"
#include "game/menu/bottom_menu_builder.h"
#include "game/retention/retention_look.h"
#include "game/runtimes/game_info.h"
#include "game/runtimes/input_handler.h"
#include "game/scene/models/bonus_scenery.h"
#include "game/scene/models/road_pieces.h"
#include "game/scene/models/runner_model.h"
#include "game/ui/hud_widgets.h"
#include "game/ui/localized_text.h"
#include "game/util/content_errors.h"
#include "game/util/json_field.h"
#include "game/util/text_split.h"

namespace zorvik {

namespace {

namespace theme = ui::theme;

// Far out, well past where the fog hides the ship, so that no road can wind back to it; the
// run's scene brings the sea it runs over.
constexpr Vec3 kRoadOrigin{700, 1.6f, 0};

// The offset is in the target's own space, so the camera swings round behind the runner when the
// road turns, and it aims at a point 4 units ahead and 1.2 up rather than at the runner itself.
// The two cameras of the rig differ only in offset, field of view and priority. The far plane at
// 160 bounds how much road is drawn.
VirtualCamera& RigCamera(Scene& scene, Transform& rig, const char* name, const Vec3& offset,
                         float fieldOfView, int priority) {
    GameObject& object = scene.CreateGameObject(name, &rig);
    VirtualCamera& camera = object.AddComponent<VirtualCamera>();
    camera.followOffset = offset;
    camera.followInTargetSpace = true;
    camera.lookAtOffset = {0, 1.2f, 4.0f};
    camera.lens.fieldOfView = fieldOfView;
    camera.lens.nearClipPlane = 0.3f;
    camera.lens.farClipPlane = 160;
    camera.SetPriority(priority);
    return camera;
}

// What the mini game's template needs to build a run after the setup function has returned. The
// template's lambda keeps its own copy, so the table and the text cannot dangle; the brain is a
// plain pointer that is not owned and must outlive the template.
struct RunnerContent {
    BonusRunData data;
    std::string stagesInfo;
    CameraBrain* brain = nullptr;
};

// Builds a whole run under a single root object, so the input, level, scene and camera objects
// share its lifetime. Components are added first and their fields set afterwards, so code that
// runs inside AddComponent cannot rely on those fields yet.
RoadRunnerGame& BuildRoadRunner(Scene& scene, Transform* parent, const RunnerContent& content) {
    GameObject& root = scene.CreateGameObject("Road Runner", parent);
    RoadRunnerGame& game = root.AddComponent<RoadRunnerGame>();
    game.roadOrigin = kRoadOrigin;
    game.dressScene = &BonusScenery::Dress;
    scene.CreateGameObject("Input", &root.transform).AddComponent<InputHandler>();

    RuntimeLevelCreator& creator = scene.CreateGameObject("Runtime Level Creator", &root.transform)
                                       .AddComponent<RuntimeLevelCreator>();
    creator.stagesInfo = content.stagesInfo;
    // A road starts as an object with nothing on it but its level manager.
    creator.sampleLevel = Template<LevelManager>([](Scene& s, Transform* at) -> LevelManager& {
        return s.CreateGameObject("Road", at).AddComponent<LevelManager>();
    });
    creator.finishPrefab = RoadPieces::FinishTemplate();

    LevelController& levels =
        scene.CreateGameObject("Level Controller", &root.transform).AddComponent<LevelController>();
    levels.runtimeLevelCreator = &creator;
    levels.levelOrder = content.data.levelOrder;
    levels.levelData = content.data.levels;
    levels.isRandomActive = content.data.isRandomActive;
    levels.levelProgress = LevelProgress::Stored(BonusRunStock::LevelKey);
    // Copied out because the lambda below outlives the content reference passed to this function.
    // It captures just the prefab and these three numbers, not the whole table.
    const BonusRunData::Runner pace = content.data.runner;
    const Template<PlayerController> runner = RunnerModel::Prefab();
    levels.playerControllerPrefab =
        Template<PlayerController>([runner, pace](Scene& s, Transform* at) -> PlayerController& {
            // The table's speeds are written once Instantiate has returned, so they replace the
            // values the prefab set, but anything that ran during instantiation has seen the
            // prefab's own.
            PlayerController& made = runner.Instantiate(s, at);
            made.moveSpeed = pace.moveSpeed;
            made.horizontalSpeed = pace.horizontalSpeed;
            made.startDistance = pace.startDistance;
            return made;
        });
    game.levelController = &levels;

    SceneLevelController& scenes = scene.CreateGameObject("Scene Levels", &root.transform)
                                       .AddComponent<SceneLevelController>();
    scenes.levels = content.data.scenes;
    // The same key as the level controller's progress above, so that the choice of scene and the
    // choice of road follow one stored value. Giving one of them another key would let them drift
    // apart.
    scenes.levelProgress = LevelProgress::Stored(BonusRunStock::LevelKey);
    game.sceneLevels = &scenes;

    // Above the ship's cameras while the run lasts; gone with it.
    GameObject& rig = scene.CreateGameObject("Camera Rig", &root.transform);
    CameraController& cameras = rig.AddComponent<CameraController>();
    // The priorities 40 and 39 repeat the active and inactive values given to the rig below, so
    // the start camera begins as the active one. Change the four numbers together.
    cameras.startCamera = &RigCamera(scene, rig.transform, "Run Start Camera", {0, 9, -13}, 55, 40);
    cameras.gameCamera = &RigCamera(scene, rig.transform, "Run Camera", {0, 6.5f, -9.5f}, 60, 39);
    cameras.brain = content.brain;
    cameras.activeCameraPriority = 40;
    cameras.deActiveCameraPriority = 39;
    game.cameraRig = &cameras;
    return game;
}

RectTransform& RectOf(Component& component) {
    return RectTransform::Ensure(component.gameObject);
}

// The screen's root fills its canvas, and the canvas group goes on before the panel component, so
// it is already there when the panel is added. The widgets are put under the root by the caller,
// which also fills in the panel's fields.
template <class Panel>
Panel& ScreenRoot(Scene& scene, Transform& canvas, const std::string& name) {
    GameObject& root = scene.CreateGameObject(name, &canvas);
    RectTransform::Ensure(root).Stretch();
    root.AddComponent<CanvasGroup>();
    return root.AddComponent<Panel>();
}

// The root covers the full canvas, but the widgets sit in an inner panel fitted to the safe area,
// which keeps the bar and the leave button clear of notches. The panel's pointers are set last,
// once the widgets exist.
BonusRunPanel& BuildHud(Scene& scene, Transform& canvas) {
    BonusRunPanel& panel = ScreenRoot<BonusRunPanel>(scene, canvas, "BonusRunPanel");
    RectTransform& content = ui::CreatePanel(panel.transform, "Content");
    content.gameObject.AddComponent<SafeAreaFitter>();

    Slider& progress =
        retention::ProgressBar(content.transform, "Progress", {560, 46}, theme::kYellow);
    hud::Place(RectOf(progress), {0.5f, 1}, {0, -230});
    Image& flag = retention::Icon(progress.transform, "Finish", "trophy", {96, 96});
    hud::Place(flag.rectTransform(), {1, 0.5f}, {30, 6});
    Image& coins = hud::PriceTag(content.transform, "Coins", "coin", "0", {260, 104});
    hud::Place(coins.rectTransform(), {0.5f, 1}, {0, -340});

    Button& leave = hud::RoundButton(content.transform, "LeaveButton", "close", 120, theme::kRed);
    hud::Place(RectOf(leave), {1, 1}, {-90, -230});

    Text& countdown = hud::Caption(content.transform, "Countdown", "", 300, {800, 360});
    hud::Place(countdown.rectTransform(), {0.5f, 0.5f}, {0, 200});

    RectTransform& hint = ui::CreateRect(content.transform, "SteerHint", {760, 300});
    hud::Place(hint, {0.5f, 0}, {0, 380});
    Image& hand = retention::Icon(hint.transform, "Hand", "hand", {170, 170});
    hand.rectTransform().SetAnchoredPosition({0, 60});
    // One leg takes 0.9 seconds, so the hand is over and back in 1.8, and the loop count of -1
    // keeps it going without end.
    tween::LocalMoveX(hand.transform, 160, 0.9f)
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::Yoyo);
    hand.transform.SetLocalPosition({-160, 60, 0});
    Text& label = hud::Caption(hint.transform, "Label", "Drag to steer", 64, {760, 90});
    // The same wording is given to the caption and to the localization, so a change of text has to
    // be made in both places.
    LocalizedText::Attach(label, "Drag to steer");
    label.rectTransform().SetAnchoredPosition({0, -90});

    // The price tag comes back as its background image; the number is a text somewhere among its
    // children.
    panel.coinText = coins.GetComponentInChildren<Text>();
    panel.progressBar = &progress;
    panel.countdownText = &countdown;
    panel.steerHint = &hint.gameObject;
    panel.leaveButton = &leave;
    return panel;
}

// The dimming backdrop is a child of the root and not of the safe-area panel, so it also covers
// the strips outside the safe area.
BonusRunResultPanel& BuildResult(Scene& scene, Transform& canvas) {
    BonusRunResultPanel& panel = ScreenRoot<BonusRunResultPanel>(scene, canvas, "BonusRunResult");
    hud::Backdrop(panel.transform, 0.45f);
    RectTransform& content = ui::CreatePanel(panel.transform, "Content");
    content.gameObject.AddComponent<SafeAreaFitter>();
    Image& rays = ui::CreateImage(content.transform, "Rays", hud::FindSprite("rays"), {1100, 1100});
    rays.color = theme::kYellow.WithAlpha(0.35f);
    // The rays are 1100 units wide, larger than the card, and must not catch taps.
    rays.raycastTarget = false;
    rays.rectTransform().SetAnchoredPosition({0, 260});
    // A full turn in 24 seconds is 15 degrees a second. The linear ease keeps that speed constant,
    // so the end of one loop runs into the next without a visible stop, and Beyond360 is needed
    // because -360 is otherwise the same orientation as the start.
    tween::LocalRotate(rays.transform, {0, 0, -360}, 24, RotateMode::Beyond360)
        .SetEase(Ease::Linear)
        .SetLoops(-1);
    Image& card = hud::Card(content.transform, "Card", theme::kPanel, {860, 900});
    card.rectTransform().SetAnchoredPosition({0, 40});
    Image& title =
        hud::Ribbon(card.transform, "Title", "ribbon", "Bonus run complete!", {920, 230});
    LocalizedText::AttachToLabel(title, "Bonus run complete!");
    hud::Place(title.rectTransform(), {0.5f, 1}, {0, 20});
    Image& coin = retention::Icon(card.transform, "Coin", "coin", {200, 200});
    coin.rectTransform().SetAnchoredPosition({-110, 90});
    // Ink on the cream card, where white would wash out.
    Text& coins = hud::Caption(card.transform, "CoinsText", "x 0", 110, {320, 140}, theme::kInk);
    coins.rectTransform().SetAnchoredPosition({130, 90});
    Image& reward = hud::PriceTag(card.transform, "Reward", "coin", "+0", {340, 116});
    reward.rectTransform().SetAnchoredPosition({0, -110});
    Button& collect =
        hud::WideButton(card.transform, "CollectButton", "Claim", {560, 170}, theme::kButtonGreen);
    LocalizedText::AttachToLabel(collect, "Claim");
    hud::Place(RectOf(collect), {0.5f, 0}, {0, 120});
    panel.coinsText = &coins;
    panel.rewardText = reward.GetComponentInChildren<Text>();
    panel.collectButton = &collect;
    panel.card = &card.rectTransform();
    return panel;
}

// The pay figures are copied into the offer here, so a later change to the table does not reach
// the pop-up.
BonusRunOffer& BuildOffer(Transform& overlay, const BonusRunData& data) {
    retention::Popup popup =
        retention::BuildPopup(overlay, "BonusRunOffer", "Bonus Run", {900, 1040}, theme::kOrange);
    BonusRunOffer& offer = popup.root.AddComponent<BonusRunOffer>();
    Image& icon = retention::Icon(popup.card.transform, "Icon", "bonus_run", {300, 300});
    icon.rectTransform().SetAnchoredPosition({0, 210});
    Text& about = retention::InkLabel(popup.card.transform, "About",
                                      "Run along the pier and pick up the coins!", 54, {780, 150});
    about.rectTransform().SetAnchoredPosition({0, 0});
    Text& pay = retention::ValueText(popup.card.transform, "Pay", 50, {780, 70}, false);
    pay.rectTransform().SetAnchoredPosition({0, -110});
    Text& status = retention::ValueText(popup.card.transform, "Status", 46, {780, 64}, false);
    status.rectTransform().SetAnchoredPosition({0, -190});
    Button& play = retention::LabelButton(popup.card.transform, "PlayButton", "Play", {520, 160},
                                          theme::kButtonGreen);
    hud::Place(RectOf(play), {0.5f, 0}, {0, 110});
    offer.playButton = &play;
    offer.closeButton = &popup.closeButton;
    offer.statusText = &status;
    offer.payText = &pay;
    offer.goldPerCoin = data.goldPerCoin;
    offer.finishGold = data.finishGold;
    // Hidden last, when the widgets are in place and wired, so the pop-up stays out of sight until
    // it is activated.
    popup.root.SetActive(false);
    return offer;
}

// The flag is set only when a run is ready. Otherwise the text carries the count: with 2 wins to
// go it reads "Win 2 more levels for the next run".
EventEntry::Status EntryStatus(const BonusRun& run) {
    if (run.IsReady()) return {Localization::Translate("Ready to run!", "Ready to run!"), true};
    return {Localization::Translate("Win {count} more levels for the next run",
                                    "Win {count} more levels for the next run",
                                    {{"count", std::to_string(run.WinsToNext())}})};
}

}  // namespace

// Goes on after a miss, so one pass reports all the bad names, each with its zero-based index in
// the file.
void CheckBonusRunContent(const BonusRunData& data, const GameInfo& stages, ContentErrors& errors,
                          const std::string& runFile, const std::string& stagesFile) {
    for (std::size_t i = 0; i < stages.stageInfos.size(); ++i) {
        const std::string& name = stages.stageInfos[i].name;
        bool known = false;
        for (const RoadPieces::Piece& piece : RoadPieces::Pieces()) known |= piece.name == name;
        if (!known)
            errors.AddError(stagesFile, "stageInfos[" + std::to_string(i) + "].name",
                            "no road piece is called \"" + name + "\"");
    }
    for (std::size_t i = 0; i < data.levels.size(); ++i) {
        for (const std::string& entry : SplitAt(Trim(data.levels[i].stageIDs), ',')) {
            // Only the part before the first underscore is looked up. For "12_a, 7" the entries
            // are "12_a" and " 7", and the ids checked are "12" and "7".
            const std::string id = SplitAt(Trim(entry), '_').front();
            bool listed = false;
            for (const GameInfo::StageInfo& stage : stages.stageInfos) listed |= stage.id == id;
            if (!listed)
                errors.AddError(
                    runFile, "levels[" + std::to_string(i) + "].stageIDs",
                    "names the stage \"" + id + "\", which stages_info.json does not list");
        }
    }
    const std::vector<std::string>& scenes = BonusScenery::SceneNames();
    for (std::size_t i = 0; i < data.scenes.size(); ++i)
        if (std::find(scenes.begin(), scenes.end(), data.scenes[i]) == scenes.end())
            errors.AddError(runFile, "scenes[" + std::to_string(i) + "]",
                            "no scene is called \"" + data.scenes[i] + "\"");
}

std::optional<BonusRunContent> LoadBonusRunContent(const std::string& contentDir,
                                                   ContentErrors& errors) {
    const std::string dir = contentDir + "/bonus_run/";
    // A list of its own, so that errors the caller had already gathered from other content do not
    // make this content count as unusable.
    ContentErrors problems;
    const std::string runFile = dir + "bonus_run.json", stagesFile = dir + "stages_info.json";
    std::optional<BonusRunData> data = BonusRunData::Load(runFile, problems, runFile);
    const std::optional<nlohmann::json> stagesDocument =
        LoadJsonFile(stagesFile, problems, stagesFile);
    std::optional<GameInfo> info;
    if (stagesDocument) info = GameInfo::Read(*stagesDocument, problems, stagesFile);
    // The cross-check needs both tables; when one fails to load, the other's own problems are
    // still reported.
    if (info && data) CheckBonusRunContent(*data, *info, problems, runFile, stagesFile);
    // A single error rejects the content even if both tables were read, while warnings are passed
    // on and do not block it.
    const bool usable = data && info && !problems.HasErrors();
    // The level creator reads the table as the text resource it is.
    for (const ContentErrors::Problem& p : problems.Errors())
        errors.AddError(p.file, p.path, p.message);
    for (const ContentErrors::Problem& p : problems.Warnings())
        errors.AddWarning(p.file, p.path, p.message);
    if (!usable) return std::nullopt;
    // Reaching this line means the stage table was parsed, so its document is present and can be
    // dereferenced.
    return BonusRunContent{std::move(*data), stagesDocument->dump()};
}

// The content and the two canvases are checked before any object is created, so a null result
// leaves the scene as it was. The other pointers in the setup are not checked here, except the
// event page, without which the run simply gets no row.
BonusRun* BuildBonusRun(Scene& scene, const BonusRunSetup& setup,
                        std::vector<std::string>& errors) {
    ContentErrors problems;
    std::optional<BonusRunContent> loaded = LoadBonusRunContent(setup.contentDir, problems);
    problems.Log();
    if (!loaded || !setup.canvas || !setup.overlay) {
        errors.push_back(problems.Summary());
        return nullptr;
    }
    const std::optional<BonusRunData> data = loaded->data;
    const std::optional<std::string> stages = loaded->stagesInfo;
    RoadPieces::Register();
    BonusScenery::Register();

    GameObject& hostObject = scene.CreateGameObject("Mini Games");
    MiniGameController& host = hostObject.AddComponent<MiniGameController>();
    RunnerContent content{*data, *stages, setup.brain};
    // Nothing of the road is built here. The lambda holds its own copy of the content, so later
    // edits to the run's data below do not change what the template builds.
    host.miniGames.push_back(Template<MiniGame>([content](Scene& s, Transform* at) -> MiniGame& {
        return BuildRoadRunner(s, at, content);
    }));

    BonusRun& run = hostObject.AddComponent<BonusRun>();
    run.data = *data;
    run.host = &host;
    run.menuPanel = setup.menuPanel;
    run.fade = setup.fade;
    run.gold = setup.gold;
    run.hud = &BuildHud(scene, *setup.canvas);
    run.resultPanel = &BuildResult(scene, *setup.canvas);
    run.offer = &BuildOffer(*setup.overlay, *data);
    if (setup.events) {
        // The event page keeps these callbacks, so they hold a Ref and test it before use: without
        // a run the row shows an empty status and a press does nothing.
        const Ref<BonusRun> at = &run;
        AddEventEntry(
            *setup.events, "bonus_run", "Bonus Run",
            [at] { return at ? EntryStatus(*at) : EventEntry::Status{}; },
            [at] {
                if (at) at->Offer();
            });
    }
    return &run;
}

}  // namespace zorvik
