/*
 * Builds a playable scene and drives it without the usual screens. Build makes the stage set,
 * wires the game objects over it, loads the levels or falls back to the sample, and adds
 * PreviewFlow. From then on PreviewFlow watches the manager's state each frame and calls the
 * manager's next step when a timer, a tap or the ship's arrival allows it. It learns of the
 * arrival through the ShipPlaced event, which it holds from Start to OnDestroy.
 */
#include "game/scene/models/stage_preview.h"

#include <cstdlib>

#include "engine/core/core.h"
#include "engine/core/frame_demand.h"
#include "engine/input/input.h"
#include "engine/tween/tween.h"
#include "game/core/event_manager.h"
#include "game/core/game_manager.h"
#include "game/core/gameplay_controller.h"
#include "game/feedback/graphic_quality_controller.h"
#include "game/puzzle/grid_level_controller.h"
#include "game/puzzle/level_list.h"
#include "game/puzzle/level_loader.h"
#include "game/scene/models/effects.h"
#include "game/scene/models/stage_set.h"

namespace zorvik {

namespace {

// Stands in for the intro, loading, menu and level-end screens.
class PreviewFlow : public Component {
public:
    // Build fills in both pointers right after adding the component; Update uses the manager
    // without a null check.
    GameManager* manager = nullptr;
    Transform* confettiPoint = nullptr;

protected:
    void Start() override { EventManager::ShipPlaced.Subscribe(this, &PreviewFlow::OnShipPlaced); }
    void OnDestroy() override {
        EventManager::ShipPlaced.Unsubscribe(this, &PreviewFlow::OnShipPlaced);
    }

    void Update() override {
        const GameState state = manager->CurrentGameState();
        // A change of state restarts the clock, so _since is the time spent in the current state,
        // and the confetti fires once on entering FinishSuccess rather than on every frame of it.
        if (state != _state) {
            _state = state;
            _since = 0;
            if (state == GameState::FinishSuccess) Celebrate();
        }
        _since += Time::DeltaTime();
        FrameDemand::RequestFrame();  // the flow keeps its own time
        switch (state) {
            case GameState::Intro:
                if (_since >= 0.5f) manager->ShowLoading();
                break;
            case GameState::Loading:
                manager->OpenMenu();
                break;
            case GameState::Menu:
                // The two seconds count from entering the menu, and the ship must have arrived as
                // well: one that arrives after 3 seconds starts play at the next update. Clearing
                // the flag keeps the timed start from repeating while the state is still Menu.
                if (Input::GetMouseButtonDown() || (_shipArrived && _since >= 2.0f)) {
                    _shipArrived = false;
                    manager->CheckConnectionAndStartGameplay();
                }
                break;
            case GameState::FinishSuccess:
            case GameState::FinishFail:
                if (_since >= 1.5f) manager->ReturnMenu();
                break;
            default:
                break;
        }
    }

private:
    void OnShipPlaced() { _shipArrived = true; }
    void Celebrate() {
        ParticleSystem& confetti = Effects::BuildConfetti(gameObject.scene, confettiPoint);
        confetti.Play();
        // Held as a Ref and looked up again when the delay ends, since the shower may have gone
        // before the five seconds are up.
        const Ref<GameObject> shower = &confetti.gameObject;
        tween::DelayedCall(5.0f, [shower] {
            if (GameObject* object = shower.Get()) Destroy(*object);
        });
    }

    GameState _state = GameState::None;
    float _since = 0;
    bool _shipArrived = false;
};

GridBlockPtr Block(BlockType type, TileColor color, std::vector<Int3> cells) {
    auto block = std::make_shared<GridBlock>();
    block->type = type;
    block->tileColor = color;
    // Each tile points back to its block with a raw pointer. It stays valid because the block
    // lives on the heap and the tiles live inside it; a copied GridBlock would keep tiles that
    // point to the first one.
    for (const Int3& cell : cells) block->tiles.push_back({block.get(), cell});
    return block;
}

}  // namespace

// The environment variable wins when it is set and not empty; otherwise the content folder of the
// source tree is used, whose path is fixed when the program is built.
std::string StagePreview::ContentDir() {
    if (const char* dir = std::getenv("ZORVIK_CONTENT_DIR"); dir && *dir) return dir;
    return std::string(ZORVIK_SOURCE_DIR) + "/content";
}

std::shared_ptr<GridLevelData> StagePreview::SampleStage() {
    auto data = std::make_shared<GridLevelData>();
    data->name = "sample";
    data->resolution = {6, 2, 6};
    const TileColor colors[] = {TileColor::Red, TileColor::Blue, TileColor::Green,
                                TileColor::Yellow};
    // Runs on through all three groups so the colours keep cycling. The bottom layer takes 0 to 17
    // (six columns of three dominoes), so the second layer starts at 18 % 4 = 2, green, and the
    // last domino, number 21, is blue.
    int next = 0;
    for (int x = 0; x < 6; ++x)
        for (int z = 0; z < 6; z += 2)
            data->gridBlocks.push_back(
                Block(BlockType::Playable, colors[next++ % 4], {{x, 0, z}, {x, 0, z + 1}}));
    // A second layer at the far end of the rows: the dominoes under it wait, their near halves
    // in plain sight.
    for (int x = 0; x < 6; x += 2)
        data->gridBlocks.push_back(
            Block(BlockType::Playable, colors[next++ % 4], {{x, 1, 5}, {x + 1, 1, 5}}));
    data->gridBlocks.push_back(
        Block(BlockType::Playable, colors[next++ % 4], {{0, 1, 3}, {1, 1, 3}}));
    return data;
}

// Every component is created before any is linked, since the links need the others' addresses. The
// set's camera controller goes to the gameplay controller, and Install hands the loader the dock
// and the ship templates.
StagePreview::Game StagePreview::BuildGame(Scene& scene, const StageSet& set) {
    Game built;
    built.object = &scene.CreateGameObject("Game");
    built.manager = &built.object->AddComponent<GameManager>();
    built.gameplay = &built.object->AddComponent<GameplayController>();
    built.levels = &built.object->AddComponent<GridLevelController>();
    built.loader = &built.object->AddComponent<LevelLoader>();
    built.manager->gameplayController = built.gameplay;
    built.gameplay->levelController = built.levels;
    built.gameplay->cameraController = set.cameraController;
    built.levels->levelLoader = built.loader;
    set.Install(*built.loader);
    return built;
}

void StagePreview::Build(Scene& scene) {
    const StageSet set = StageSet::Build(scene);
    const Game built = BuildGame(scene, set);
    GameObject& game = *built.object;
    GameManager& manager = *built.manager;
    GridLevelController& levels = *built.levels;

    LevelList::Result list = LevelList::Load(ContentDir());
    levels.levels = std::move(list.levels);
    // With nothing loaded, one level made of the sample stage keeps the list from being empty.
    if (levels.levels.empty()) levels.levels.push_back({{SampleStage()}});

    // The stored graphics quality applies as it would behind the settings screen's dropdown.
    game.AddComponent<GraphicQualityController>();

    PreviewFlow& flow = game.AddComponent<PreviewFlow>();
    flow.manager = &manager;
    GameObject& point = scene.CreateGameObject("Confetti Point");
    point.transform.SetPosition({0, 2, -4});
    flow.confettiPoint = &point.transform;
}

}  // namespace zorvik
