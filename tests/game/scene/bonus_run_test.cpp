// The bonus run in the assembled game, headless: earned by the fifth win, offered when the menu
// comes back, run to the finish by a dragging finger, paid in gold and gone again.

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <filesystem>

#include "engine/core/core.h"
#include "engine/core/scene_loader.h"
#include "engine/input/input.h"
#include "engine/platform/paths.h"
#include "engine/render/mesh_renderer.h"
#include "engine/services/developer_console.h"
#include "engine/store/player_prefs.h"
#include "engine/store/store.h"
#include "game/bonus/bonus_run.h"
#include "game/bonus/bonus_run_stock.h"
#include "game/core/game_manager.h"
#include "game/core/gameplay_controller.h"
#include "game/core/level_save_data.h"
#include "game/economy/currency_manager.h"
#include "game/leaderboard/leaderboard_panel.h"
#include "game/leaderboard/league_up_panel.h"
#include "game/scene/main_scene.h"

namespace zorvik {
namespace {

// Until turns seconds into frames at 60 per second, so this step has to stay 1/60 for its time
// limits to mean game seconds.
constexpr float kFrame = 1.0f / 60;

// Gives each test a save directory of its own and clears the shared input state on both sides,
// because the store and the input are global and would carry gold, wins or a held finger into the
// next test.
class BonusRunTest : public testing::Test {
protected:
    void SetUp() override {
        _dir = std::filesystem::temp_directory_path() /
               ("zorvik-bonus-run-" + std::to_string(::getpid()));
        // The process id keeps parallel runs apart, but tests in one process share the name, so
        // anything left under it goes before the store opens.
        std::filesystem::remove_all(_dir);
        Store::Open(_dir.string());
        Input::Reset();
    }
    void TearDown() override {
        Input::Reset();
        // The store is closed before its directory is removed, so that it no longer works on files
        // being deleted.
        Store::Close();
        std::filesystem::remove_all(_dir);
    }

    // The game up to its menu, with the saved level at `level`.
    MainScene Start(Scene& scene, int level) {
        // Saved before the scene is built, so the game finds this level when it starts.
        LevelSaveData::SetLevel(level);
        MainSceneOptions options;
        options.contentDir = Paths::ContentDirectory();
        options.withSound = false;
        MainScene built = BuildMainScene(scene, options);
        // The streamed message is evaluated only when the check fails, so front() is not reached
        // on an empty list.
        EXPECT_TRUE(built.fatalErrors.empty()) << built.fatalErrors.front();
        scene.Start();
        Until(scene, [&] { return built.gameManager->CurrentGameState() == GameState::Menu; });
        return built;
    }
    // Steps the scene until `done` holds or the time is up; the default 20 seconds are 1200 frames
    // of game time, not wall time. A condition that already holds costs no frame. `done` is asked
    // once more for the return value, so it must bear being called again after it has come true.
    static bool Until(Scene& scene, const std::function<bool()>& done, float seconds = 20) {
        for (int frame = 0; frame < int(seconds * 60) && !done(); ++frame) scene.Step(kFrame);
        return done();
    }
    // Wins the level being played behind the menu and comes back to the menu.
    static void WinALevel(Scene& scene, const MainScene& built) {
        built.gameManager->CheckConnectionAndStartGameplay();
        // Ends the level as won without playing it. The success state has to be reached before
        // ReturnMenu, since it comes some frames after this call.
        built.gameplayController->FinishGameplay(true, 0.1f, nullptr);
        Until(scene,
              [&] { return built.gameManager->CurrentGameState() == GameState::FinishSuccess; });
        built.gameManager->ReturnMenu();
        Until(scene, [&] { return built.gameManager->CurrentGameState() == GameState::Menu; });
    }
    static int Gold() {
        return CurrencyManager::instance->GetCurrencyValue(
            CurrencySaveController::CurrencyType::Gold);
    }

    std::filesystem::path _dir;
};

// The saved level is one more than the wins behind it, so level 6 means five wins and earns a run,
// while level 7 means six wins, one into the next five, with 4 to go. Levels below 1 count as no
// wins. INT_MIN is the hard case, since taking 1 from it would overflow; INT_MAX leaves 2147483646
// wins, remainder 1, hence 4.
TEST(BonusRunStockTest, EveryFifthWinEarnsARun) {
    struct Case {
        int savedLevel;  // after the win
        bool earned;
        int winsToNext;
    };
    for (const Case c : {Case{1, false, 5}, Case{2, false, 4}, Case{5, false, 1}, Case{6, true, 5},
                         Case{7, false, 4}, Case{11, true, 5}, Case{-3, false, 5},
                         // A save edited to the ends of the range.
                         Case{INT_MIN, false, 5}, Case{INT_MAX, false, 4}}) {
        EXPECT_EQ(BonusRunStock::EarnedByWin(c.savedLevel, 5), c.earned) << c.savedLevel;
        EXPECT_EQ(BonusRunStock::WinsToNext(c.savedLevel, 5), c.winsToNext) << c.savedLevel;
    }
    // With a run for every win, the first win, which saves level 2, already earns one.
    EXPECT_TRUE(BonusRunStock::EarnedByWin(2, 1));
}

TEST_F(BonusRunTest, TheFifthWinOffersARunThatIsSteeredToTheFinishAndPaysGold) {
    Scene scene;
    // Level 5 stands for four wins, so the single win below is the fifth.
    const MainScene built = Start(scene, 5);
    BonusRun* run = scene.FindObjectOfType<BonusRun>();
    ASSERT_NE(run, nullptr);
    EXPECT_FALSE(run->IsReady());
    WinALevel(scene, built);
    EXPECT_EQ(BonusRunStock::Ready(), 1) << "earned and saved with the win";
    // The leaderboard's climb after the win comes first; the offer waits until it is closed.
    const auto board = [&] { return scene.FindObjectOfType<LeaderboardPanel>(); };
    // Both panels are looked up anew on each call, and a closed one is not found, so null serves
    // as "closed" in the waits below.
    const auto promotion = [&] { return scene.FindObjectOfType<LeagueUpPanel>(); };
    ASSERT_TRUE(Until(
        scene, [&] { return board() != nullptr; }, 3));
    scene.Advance(1.5f);
    EXPECT_FALSE(run->offer->IsOpen()) << "not over the leaderboard";
    // Presses whichever continue button is ready, frame after frame, because a promotion may or
    // may not come with the climb. The wait ends only when both panels are gone.
    Until(scene, [&] {
        for (Button* button : {promotion() ? promotion()->continueButton.Get() : nullptr,
                               board() ? board()->continueButton.Get() : nullptr})
            if (button && button->IsInteractable()) button->onClick.Raise();
        return !board() && !promotion();
    });
    ASSERT_TRUE(Until(
        scene, [&] { return run->offer->IsOpen(); }, 3));

    run->offer->playButton->onClick.Raise();
    ASSERT_TRUE(Until(
        scene, [&] { return run->CurrentPhase() == BonusRun::Phase::CountingDown; }, 3));
    RoadRunnerGame* game = run->ActiveGame();
    ASSERT_NE(game, nullptr);
    scene.Step(kFrame);  // the runner takes its place, the scene finishes loading
    EXPECT_TRUE(run->hud->IsShown());
    EXPECT_EQ(run->menuPanel->CanvasGroup().alpha, 0.0f) << "the menu is out of sight";
    EXPECT_FALSE(run->menuPanel->CanvasGroup().blocksRaycasts) << "and out of reach";
    EXPECT_TRUE(run->menuPanel->gameObject.IsActiveInHierarchy()) << "its pages keep ticking";
    ASSERT_NE(game->Runner(), nullptr);
    // A floor on the coins keeps the later check for half of them from passing on an empty road.
    EXPECT_GE(game->CoinsOnRoad(), 10);
    // The road lies away from the ship, dressed by its scene.
    EXPECT_GT(glm::length(game->Runner()->transform.Position()), 40.0f);
    Transform* dressing = SceneLoader::RootOf(scene, game->sceneLevels->LastLevel());
    ASSERT_NE(dressing, nullptr);
    // Out of sight of the ship, on a sea of its own.
    EXPECT_GT(glm::length(game->Runner()->transform.Position()), 300.0f);
    bool sea = false;
    // The runner's height is replaced by 0, so the test asks whether water at sea level lies
    // beneath it, whatever height the road has.
    for (const MeshRenderer* part : dressing->gameObject.GetComponentsInChildren<MeshRenderer>())
        sea |= part->Material()->kind == MaterialKind::Water &&
               part->WorldBounds().Contains({game->Runner()->transform.Position().x, 0,
                                             game->Runner()->transform.Position().z});
    EXPECT_TRUE(sea) << "water under the runner";
    ASSERT_TRUE(Until(
        scene, [&] { return run->CurrentPhase() == BonusRun::Phase::Running; }, 5));

    // A finger down and dragging a little each frame toward the next coin's side.
    const int gold = Gold();
    // Each frame of input goes in the same order: BeginFrame, then the pointer event, then the
    // step that consumes it. The press gets a frame of its own before the first move.
    Input::BeginFrame();
    Input::PointerDown(0, {540, 500});
    scene.Step(kFrame);
    float x = 540;
    // The condition doubles as the steering: Until calls it before each step, so the finger is
    // moved once per frame and the phase is tested afterwards.
    Until(
        scene,
        [&] {
            Input::BeginFrame();
            PlayerController* runner = game->Runner();
            // With no coin left ahead the aim stays 0, which steers back to the middle of the
            // road.
            float want = 0;
            float nearest = 1e9f;
            for (const Ref<RoadCoin>& coin : game->RoadCoins()) {
                // Entries can be empty or already picked up, and neither may draw the finger.
                if (!coin || coin->IsCollected()) continue;
                const Vec3 to = coin->transform.Position() - runner->transform.Position();
                const float ahead = glm::dot(to, runner->transform.Forward());
                // Coins less than half a unit ahead are too close to steer for, and those behind
                // give a negative distance, so the nearest one beyond that is the target.
                if (ahead > 0.5f && ahead < nearest) {
                    nearest = ahead;
                    want = glm::dot(to, runner->transform.Right());
                }
            }
            // The drag grows with the gap to close and is capped at 40 pixels a frame: a gap of an
            // eighth of horizontalSpeed moves the finger 20 pixels, a quarter or more the full 40.
            x += std::clamp((want - runner->Offset()) / runner->horizontalSpeed * 160.0f, -40.f,
                            40.f);
            Input::PointerMove(0, {x, 500});
            return run->CurrentPhase() == BonusRun::Phase::Result;
        },
        60);
    ASSERT_EQ(run->CurrentPhase(), BonusRun::Phase::Result);
    EXPECT_GE(game->Coins(), game->CoinsOnRoad() / 2) << "a steering finger picks up coins";
    // The expected sum comes from the run's own data, so the check holds when the reward table is
    // changed.
    const int reward = run->data.Reward(game->Coins());
    EXPECT_EQ(Gold(), gold + reward) << "paid in the frame the finish is reached";
    // The stored value is compared too, so the gold is kept even if the game ends on the result
    // screen.
    EXPECT_EQ(PlayerPrefs::GetInt("GoldCurrency"), gold + reward);
    EXPECT_EQ(BonusRunStock::Ready(), 0);
    EXPECT_EQ(BonusRunStock::Finished(), 1);
    // The run keeps a level of its own under this key, apart from the puzzle's saved level checked
    // at the end.
    EXPECT_EQ(PlayerPrefs::GetInt(BonusRunStock::LevelKey), 2);
    Input::BeginFrame();
    Input::PointerUp(0, {x, 500});

    ASSERT_TRUE(Until(
        scene, [&] { return run->resultPanel->IsShown(); }, 3));
    // Taken now because the active game is gone once the run closes, and `game` must not be used
    // after that.
    const std::string sceneName = game->sceneLevels->LastLevel();
    run->resultPanel->collectButton->onClick.Raise();
    ASSERT_TRUE(Until(
        scene, [&] { return !run->IsPlaying(); }, 8));
    EXPECT_EQ(run->menuPanel->CanvasGroup().alpha, 1.0f);
    EXPECT_TRUE(run->menuPanel->CanvasGroup().blocksRaycasts);
    EXPECT_EQ(run->ActiveGame(), nullptr);
    EXPECT_EQ(SceneLoader::RootOf(scene, sceneName), nullptr);
    EXPECT_FALSE(run->hud->IsShown());
    EXPECT_EQ(built.gameplayController->cameraController->activeCameraType,
              CameraController::CameraType::StartCamera);
    // The gold was paid at the finish, so collecting must not pay it again.
    EXPECT_EQ(Gold(), gold + reward);
    EXPECT_EQ(LevelSaveData::GetLevel(), 6) << "the puzzle's level is the run's own business";
}

// The stock lives in the store, so a run can be earned before the scene exists and no win is
// needed. Only reaching the finish uses it up.
TEST_F(BonusRunTest, ARunLeftBeforeTheFinishPaysNothingAndStaysEarned) {
    BonusRunStock::Earn();
    Scene scene;
    const MainScene built = Start(scene, 3);
    BonusRun* run = scene.FindObjectOfType<BonusRun>();
    ASSERT_NE(run, nullptr);
    const int gold = Gold();
    ASSERT_TRUE(run->Begin());
    EXPECT_FALSE(run->Begin()) << "one run at a time";
    ASSERT_TRUE(Until(
        scene, [&] { return run->CurrentPhase() == BonusRun::Phase::Running; }, 8));
    scene.Advance(2);
    run->hud->leaveButton->onClick.Raise();
    ASSERT_TRUE(Until(
        scene, [&] { return !run->IsPlaying(); }, 3));
    EXPECT_EQ(Gold(), gold);
    EXPECT_EQ(BonusRunStock::Ready(), 1);
    EXPECT_EQ(built.gameManager->CurrentGameState(), GameState::Menu);
    // Nothing earned: the offer says how far the next one is, and its button does nothing.
    PlayerPrefs::SetInt(BonusRunStock::ReadyKey, 0);
    // The offer can be opened with an empty stock; Begin then refuses by itself, so the dead
    // button is not the only guard.
    run->Offer();
    EXPECT_FALSE(run->offer->playButton->interactable);
    EXPECT_FALSE(run->Begin());
    // The developer console's cheat earns one and offers it at once.
    const DeveloperConsole::Command* cheat = DeveloperConsole::Find("bonus-run");
    ASSERT_NE(cheat, nullptr);
    // The button was switched off just above, so the cheat has to refresh the offer as well as add
    // to the stock.
    cheat->run({});
    EXPECT_EQ(BonusRunStock::Ready(), 1);
    EXPECT_TRUE(run->offer->IsOpen());
    EXPECT_TRUE(run->offer->playButton->interactable);
}

}  // namespace
}  // namespace zorvik
