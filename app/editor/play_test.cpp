/*
 * Runs the stage under edit as a one-stage level in the game's own scene, then hands the window
 * back to the editor. Build assembles the scene, gives the flow component its pointers and, when
 * asked, a solver whose taps are worked out before play begins. The flow then follows the game
 * manager's state on each update, moves it through loading and menu into gameplay, and ends the
 * scene on Escape or once the result has stood for a moment. The session carries the stage in, and
 * the result line and the next scene out.
 */
#include "app/editor/play_test.h"

#include <imgui.h>

#include <memory>
#include <vector>

#include "app/editor/editor_session.h"
#include "engine/core/core.h"
#include "engine/core/frame_demand.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "game/core/event_manager.h"
#include "game/core/game_manager.h"
#include "game/core/gameplay_controller.h"
#include "game/puzzle/game_block.h"
#include "game/puzzle/grid_level_controller.h"
#include "game/puzzle/level_loader.h"
#include "game/puzzle/level_solver.h"
#include "game/puzzle/ship.h"
#include "game/scene/models/stage_preview.h"
#include "game/scene/models/stage_set.h"

namespace zorvik {

namespace {

// Walks the states the game's screens would, and hands back to the editor at the end.
class PlayFlow : public Component {
public:
    GameManager* manager = nullptr;
    LevelLoader* loader = nullptr;
    EditorSession* session = nullptr;
    std::unique_ptr<LevelSolver> solver;  // set: the solver's taps, not a person's

    // The taps the solver player will make.
    void Plan() {
        // The solver is kept after solving, because TapNext needs its CellOf to turn a tap into a
        // cell.
        if (solver) _taps = solver->Solve(1, LevelSolver::kCheckStateLimit).taps;
    }

protected:
    void Start() override { EventManager::ShipPlaced.Subscribe(this, &PlayFlow::OnShipPlaced); }
    void OnDestroy() override {
        EventManager::ShipPlaced.Unsubscribe(this, &PlayFlow::OnShipPlaced);
    }

    // _since counts the seconds in the current state and starts again when the state changes; the
    // tap schedule and the pause on the result both go by it.
    void Update() override {
        const GameState state = manager->CurrentGameState();
        if (state != _state) {
            _state = state;
            _since = 0;
        }
        _since += Time::DeltaTime();
        FrameDemand::RequestFrame();  // the flow keeps its own time
        if (Input::GetKeyDown(Key::Escape)) return End("left before the end");
        switch (state) {
            case GameState::Intro:
                manager->ShowLoading();
                break;
            case GameState::Loading:
                manager->OpenMenu();
                break;
            case GameState::Menu:
                // The ship may arrive before the menu state is reached, so the event only sets a
                // flag that is looked at here.
                if (_shipArrived) manager->CheckConnectionAndStartGameplay();
                break;
            case GameState::Gameplay:
                if (solver) TapNext();
                break;
            case GameState::FinishSuccess:
                if (_since >= PlayTest::kResultSeconds) End("won");
                break;
            case GameState::FinishFail:
                if (_since >= PlayTest::kResultSeconds) End("lost: the dock filled up");
                break;
            default:
                break;
        }
    }

private:
    void OnShipPlaced() { _shipArrived = true; }

    void TapNext() {
        // Measured from the start of gameplay: the first tap is due at 0.35 s, the second at 0.7
        // s. A tap that had to wait does not put off the later ones.
        if (_since < PlayTest::kTapSeconds * float(_tapped + 1) || _tapped >= _taps.size()) return;
        Ship* ship = loader->activeShip.Get();
        GridController* grid = ship ? ship->grid.Get() : nullptr;
        if (!grid) return;
        const GridBlockPtr block = grid->GetBlockAtPosition(solver->CellOf(_taps[_tapped]));
        // A spawned block's model shows a moment after its block: wait for it.
        if (!block || !block->gameBlock) return;
        block->gameBlock->OnMouseUp();
        // Counted only once the tap is made: the early returns above leave the same tap to be
        // tried on the next update.
        ++_tapped;
    }

    void End(const std::string& how) {
        session->Say("Play-test " + how + ".");
        session->next = EditorSession::Next::Edit;
        gameObject.scene.RequestQuit();
    }

    GameState _state = GameState::None;
    float _since = 0;
    bool _shipArrived = false;
    std::vector<int> _taps;
    std::size_t _tapped = 0;
};

}  // namespace

void PlayTest::Build(Scene& scene, EditorSession& session, bool solverTaps) {
    scene.System<InputSystem>();  // taps reach the blocks' colliders
    const StageSet set = StageSet::Build(scene);
    const StagePreview::Game game = StagePreview::BuildGame(scene, set);
    game.levels->levels = {GridLevelController::LevelData{{session.Stage()}}};

    PlayFlow& flow = game.object->AddComponent<PlayFlow>();
    flow.manager = game.manager;
    flow.loader = game.loader;
    // The flow holds a plain pointer, so the session has to outlive the scene.
    flow.session = &session;
    if (solverTaps) flow.solver = std::make_unique<LevelSolver>(*session.Stage());
    flow.Plan();
}

void PlayTestNote::DrawWindows() {
    ImGui::SetNextWindowPos({10, 10}, ImGuiCond_Always);
    ImGui::SetNextWindowBgAlpha(0.6f);
    // NoInputs lets clicks through to the blocks beneath the note.
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoInputs |
                                   ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoMove;
    if (ImGui::Begin("Play-test", nullptr, flags)) {
        ImGui::Text("Play-test of %s", _session.File().filename().string().c_str());
        ImGui::TextUnformatted("Escape: back to the editor");
    }
    // ImGui wants End after Begin even when Begin returned false.
    ImGui::End();
}

}  // namespace zorvik
