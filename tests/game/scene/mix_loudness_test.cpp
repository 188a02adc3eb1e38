// The game's mix as the player hears it: the whole game with its sound, the mixer pulled frame by
// frame as the sound device pulls it, through the menu, a level played to the win and the success
// screen with its reward multiplier. Levels are RMS over 100 ms windows of the mixed output, in
// dBFS: a bed (music or ambience) is the median window of a steady stretch, an effect the loudest
// window while it sounds.
//
// The plan: every bed at one level, and every effect above it by one margin.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/render_worker.h"
#include "engine/core/core.h"
#include "engine/platform/paths.h"
#include "engine/store/store.h"
#include "game/core/game_manager.h"
#include "game/core/gameplay_controller.h"
#include "game/feedback/audio_controller.h"
#include "game/feedback/audio_library.h"
#include "game/feedback/audio_type.h"
#include "game/feedback/bgm_controller.h"
#include "game/puzzle/game_block.h"
#include "game/puzzle/grid_controller.h"
#include "game/puzzle/grid_level_controller.h"
#include "game/puzzle/level_loader.h"
#include "game/puzzle/level_solver.h"
#include "game/puzzle/ship.h"
#include "game/scene/main_scene.h"

namespace zorvik {
namespace {

constexpr double kBedLevel = -26.0;    // music and ambience, dBFS
constexpr double kBedTolerance = 2.5;  // each bed within this of the plan
constexpr double kEffectMargin = 8.0;  // an effect's loudest moment above the bed
constexpr double kEffectTolerance = 3.0;
constexpr int kWindowFrames = AudioMixer::kSampleRate / 10;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFramesPerStep = AudioMixer::kSampleRate / 60;

// Interleaved stereo of one stretch of the game.
using Recording = std::vector<float>;

std::vector<double> WindowLevels(const Recording& samples) {
    std::vector<double> levels;
    const std::size_t window = std::size_t(kWindowFrames) * 2;
    for (std::size_t at = 0; at + window <= samples.size(); at += window) {
        double sum = 0;
        for (std::size_t i = at; i < at + window; ++i) sum += double(samples[i]) * samples[i];
        levels.push_back(10.0 * std::log10(std::max(sum / double(window), 1e-12)));
    }
    return levels;
}

double Median(std::vector<double> levels) {
    if (levels.empty()) return -120;
    std::nth_element(levels.begin(), levels.begin() + long(levels.size() / 2), levels.end());
    return levels[levels.size() / 2];
}

double Loudest(const Recording& samples) {
    const std::vector<double> levels = WindowLevels(samples);
    return levels.empty() ? -120 : *std::max_element(levels.begin(), levels.end());
}

class MixLoudnessTest : public testing::Test {
protected:
    void SetUp() override {
        Store::OpenInMemory();
        Random::Seed(5);
        AudioMixer::SetCurrent(&mixer);
    }
    void TearDown() override {
        AudioMixer::SetCurrent(nullptr);
        Store::Close();
    }

    // The game, its effects rendered up front: stepping runs far faster than they would render
    // when first played. Music and ambience stream: Play lets the worker fill their rings before
    // each pull, as it has time to when the device pulls in real time.
    void Build() {
        MainSceneOptions options;
        options.contentDir = Paths::ContentDirectory();
        game = BuildMainScene(scene, options);
        ASSERT_TRUE(game.fatalErrors.empty()) << game.fatalErrors.front();
        ASSERT_NE(scene.FindObjectOfType<BGMController>(true), nullptr);
        for (const std::string& name : AudioLibrary::Shared().Names())
            if (!AudioLibrary::Shared().Find(name)->IsStreamed())
                rendered.push_back(AudioLibrary::Shared().Find(name)->AcquireComplete());
        scene.Start();
    }

    GameState State() const { return game.gameManager->CurrentGameState(); }

    // Steps the game `seconds` while the mixer plays; the mix goes to `into` when given.
    void Play(double seconds, Recording* into = nullptr) {
        std::vector<float> block(std::size_t(kFramesPerStep) * 2);
        for (int step = 0; step < int(std::lround(seconds / kFrame)); ++step) {
            scene.Step(kFrame);
            RenderWorker::Shared().Settle();
            mixer.Mix(block.data(), kFramesPerStep);
            if (into) into->insert(into->end(), block.begin(), block.end());
        }
    }
    void PlayUntil(GameState state, double limit) {
        for (double waited = 0; State() != state && waited < limit; waited += 0.1) Play(0.1);
        ASSERT_EQ(State(), state);
    }

    // Takes every block of the current stage by the solver's taps, half a second apart.
    void PlayTheStage() {
        GridLevelController& levels = *game.gameplayController->levelController;
        GridController& grid = *levels.levelLoader->activeShip->grid;
        const LevelSolver solver(*grid.levelData);
        const LevelSolver::Solution solution = solver.Solve();
        ASSERT_TRUE(solution.winnable);
        for (int tap : solution.taps) {
            const GridBlockPtr block = grid.GetBlockAtPosition(solver.CellOf(tap));
            ASSERT_TRUE(block);
            if (!block->gameBlock) Play(0.35);  // a spawned block's model comes in
            block->gameBlock->OnMouseUp();
            Play(0.5);
        }
    }

    AudioMixer mixer;
    Scene scene;
    MainScene game;
    std::vector<std::shared_ptr<const ClipBuffer>> rendered;
};

TEST_F(MixLoudnessTest, MusicAndAmbienceShareOneLevelAndEffectsRiseAboveItByOneMargin) {
    Build();
    // Each effect alone, as the game asks for it, while the loading screen is silent.
    PlayUntil(GameState::Loading, 5);
    Play(2);
    struct Effect {
        AudioType type;
        double level = -120;
    };
    std::vector<Effect> effects = {{AudioType::ButtonClick}, {AudioType::BlockMatch},
                                   {AudioType::Success},     {AudioType::Fail},
                                   {AudioType::PanelOpen},   {AudioType::PanelClose}};
    for (Effect& effect : effects) {
        Recording alone;
        AudioController::Instance()->RequestAudio(effect.type);
        Play(2.4, &alone);
        effect.level = Loudest(alone);
    }

    PlayUntil(GameState::Menu, 40);
    Recording menu, ambience, successScreen, failScreen;
    Play(12);  // the music's ten-second fade-in
    Play(12, &menu);
    game.gameManager->CheckConnectionAndStartGameplay();
    Play(7);  // the music fades out, the ambience fades in over five seconds
    Play(5, &ambience);
    PlayTheStage();
    PlayUntil(GameState::FinishSuccess, 5);
    Play(12);  // the jingle, then the music's fade-in
    Play(12, &successScreen);
    ASSERT_EQ(State(), GameState::FinishSuccess) << "the player is still on the success screen";

    // The next level, lost at once with the restart button.
    game.gameManager->ReturnMenu();
    Play(2);
    game.gameManager->CheckConnectionAndStartGameplay();
    Play(3);
    game.gameplayController->FinishGameplay(false, 0.2f, nullptr);
    PlayUntil(GameState::FinishFail, 2);
    Play(12);
    Play(12, &failScreen);

    struct Bed {
        const char* what;
        double level;
    };
    const Bed beds[] = {{"menu music", Median(WindowLevels(menu))},
                        {"gameplay ambience", Median(WindowLevels(ambience))},
                        {"success screen music", Median(WindowLevels(successScreen))},
                        {"fail screen music", Median(WindowLevels(failScreen))}};
    std::ostringstream report;
    for (const Bed& bed : beds) report << bed.what << " " << bed.level << "; ";
    for (const Effect& effect : effects)
        report << AudioTypeName(effect.type) << " " << effect.level << "; ";
    SCOPED_TRACE(report.str());
    for (const Bed& bed : beds) EXPECT_NEAR(bed.level, kBedLevel, kBedTolerance) << bed.what;
    for (const Effect& effect : effects)
        EXPECT_NEAR(effect.level - kBedLevel, kEffectMargin, kEffectTolerance)
            << AudioTypeName(effect.type);
}

}  // namespace
}  // namespace zorvik
