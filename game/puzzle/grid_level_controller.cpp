/*
 * Chooses the level to play and feeds its stages to the level loader one by one. The stored level
 * number wraps onto the authored list; once it passes the end, LevelsBeyondList is asked first and
 * the wrapped level is the fallback. Begin copies the chosen level and loads stage 0, then each
 * LastBlockRemoved event during a running attempt moves one stage on, until the attempt is
 * finished as won. A one-off level is held beside the stored progress, and winning it runs its
 * callback instead of advancing the level.
 */
#include "game/puzzle/grid_level_controller.h"

#include <algorithm>

#include "engine/core/log.h"
#include "game/core/event_manager.h"
#include "game/core/game_manager.h"
#include "game/core/gameplay_controller.h"
#include "game/core/level_save_data.h"
#include "game/puzzle/level_loader.h"
#include "game/puzzle/levels_beyond_list.h"

namespace zorvik {

// The index has to be read from the save before broken levels are skipped, since skipping starts
// from it.
void GridLevelController::Awake() {
    ReadSavedLevel();
    SkipBrokenLevels();
    EventManager::LastBlockRemoved.Subscribe(this, &GridLevelController::OnLastBlockRemoved);
}

void GridLevelController::OnDestroy() {
    EventManager::LastBlockRemoved.Unsubscribe(this, &GridLevelController::OnLastBlockRemoved);
}

void GridLevelController::ReadSavedLevel() {
    const int count = int(levels.size());
    if (count == 0) return;
    // A stored level of 0 or below still lands on an authored level; worked out in 64 bits, so
    // that no stored int overflows on the way.
    const long long level = LevelSaveData::GetLevel();
    // The remainder keeps the sign of its left side, hence the added count. With 10 levels, level
    // 11 gives index 0, and level 0 gives -1, then 9, the last one.
    _levelIndex = int(((level - 1) % count + count) % count);
}

void GridLevelController::IncreaseLevel() {
    // A pending one-off is used up in place of a step, so the stored level stays where it was.
    if (_oneOff) {
        _oneOff.reset();
        return;
    }
    if (!levels.empty()) _levelIndex = (_levelIndex + 1) % int(levels.size());
    LevelSaveData::IncreaseLevel();
    SkipBrokenLevels();
}

// Steps down at least once, then on past levels without stages. Level 1 ends the search even if it
// has none. The index is worked out anew from the stored number each time, so the two agree.
void GridLevelController::DecreaseLevel() {
    if (levels.empty()) return;
    do {
        LevelSaveData::DecreaseLevel();
        ReadSavedLevel();
    } while (LevelSaveData::GetLevel() > 1 && !IsPlayable(_levelIndex) && HasPlayableLevel());
}

// This may land on a level without stages; PrepareNewLevel skips ahead from it before play.
void GridLevelController::GoToLevel(int level) {
    LevelSaveData::SetLevel(level);
    ReadSavedLevel();
}

bool GridLevelController::IsPlayable(int index) const {
    return index >= 0 && index < int(levels.size()) && !levels[std::size_t(index)].stages.empty();
}

bool GridLevelController::HasPlayableLevel() const {
    return std::any_of(levels.begin(), levels.end(),
                       [](const LevelData& level) { return !level.stages.empty(); });
}

void GridLevelController::SkipBrokenLevels() {
    // Without at least one playable level the loop below would never end.
    if (!HasPlayableLevel()) return;
    while (!IsPlayable(_levelIndex)) {
        Log::Warning("level ", LevelSaveData::GetLevel(),
                     " is skipped: a stage of it could not be read");
        // The index wraps while the stored number keeps growing: with 3 levels and the third
        // unreadable, level 3 becomes 4 and the index 0.
        _levelIndex = (_levelIndex + 1) % int(levels.size());
        LevelSaveData::IncreaseLevel();
    }
}

// With no manager or gameplay controller the attempt counts as running, so stages still advance
// without them.
bool GridLevelController::IsAttemptRunning() const {
    const GameManager* manager = GameManager::Instance;
    const GameplayController* gameplay = manager ? manager->gameplayController.Get() : nullptr;
    return !gameplay || gameplay->IsActive;
}

// Needs a non-empty list and a valid index, which PrepareNewLevel checks first. With 10 levels and
// number 12, the list is asked for a level; if it has none, index 1 is played.
const GridLevelController::LevelData& GridLevelController::LevelToPlay() {
    const long long number = LevelSaveData::GetLevel();
    if (number > static_cast<long long>(levels.size())) {
        if (!_beyondList) _beyondList = std::make_shared<LevelsBeyondList>();
        if (const LevelData* made = _beyondList->For(levels, number)) return *made;
    }
    return levels[std::size_t(_levelIndex)];
}

void GridLevelController::WinLevel() {
    if (!_oneOff) {
        IncreaseLevel();
        return;
    }
    // The callback is moved out and the one-off cleared before it runs, so a callback that starts
    // another one-off does not have it wiped afterwards.
    const std::function<void()> onWon = std::move(_oneOff->onWon);
    _oneOff.reset();
    if (onWon) onWon();
}

void GridLevelController::PlayOneOff(LevelData level, std::function<void()> onWon,
                                     std::string title) {
    // A level without stages is refused before anything changes, because Begin reads stage 0.
    if (level.stages.empty()) return;
    _oneOff = OneOff{std::move(level), std::move(onWon)};
    _titleShown = std::move(title);
    Begin(_oneOff->level);
}

// False means no one-off is pending and the caller has to prepare a level another way.
bool GridLevelController::ReplayOneOff() {
    if (!_oneOff) return false;
    Begin(_oneOff->level);
    return true;
}

void GridLevelController::PrepareNewLevel() {
    _oneOff.reset();
    _titleShown.clear();
    SkipBrokenLevels();
    // If no level has stages, SkipBrokenLevels changed nothing and there is nothing to begin.
    if (levels.empty() || levels[std::size_t(_levelIndex)].stages.empty()) return;
    Begin(LevelToPlay());
}

void GridLevelController::PrepareAhead() {
    const long long number = LevelSaveData::GetLevel();
    if (!postAhead || number <= static_cast<long long>(levels.size())) return;
    if (!_beyondList) _beyondList = std::make_shared<LevelsBeyondList>();
    _beyondList->MakeAhead(levels, number, postAhead);
    // The returned level is not needed here; the call is made for its effect on the list, and only
    // once the list reports the level ready.
    if (_beyondList->IsReadyAhead(levels, number)) _beyondList->For(levels, number);
}

// During an attempt with stages left this is the next stage; otherwise it is the first stage of
// the level the stored number leads to. Past the authored list it only looks up a level already
// made, and gives null if there is none.
GridLevelDataPtr GridLevelController::UpcomingStage() const {
    const std::size_t next = std::size_t(_stageIndex) + 1;
    if (IsAttemptRunning() && next < activeLevelData.stages.size())
        return activeLevelData.stages[next];
    if (!IsPlayable(_levelIndex)) return nullptr;
    const long long number = LevelSaveData::GetLevel();
    if (number > static_cast<long long>(levels.size())) {
        const LevelData* made = _beyondList ? _beyondList->Made(levels, number) : nullptr;
        return made ? made->stages.front() : nullptr;
    }
    return levels[std::size_t(_levelIndex)].stages.front();
}

std::string GridLevelController::GameTitleShown() {
    GameManager* manager = GameManager::Instance;
    GameplayController* gameplay = manager ? manager->gameplayController.Get() : nullptr;
    GridLevelController* levels = gameplay ? gameplay->levelController.Get() : nullptr;
    return levels ? levels->TitleShown() : std::string();
}

// The level must have at least one stage. It is copied, so the stages being played do not depend
// on _oneOff or the list that supplied it.
void GridLevelController::Begin(const LevelData& level) {
    _stageIndex = 0;
    activeLevelData = level;
    activeStageData = activeLevelData.stages[0];
    if (LevelLoader* loader = levelLoader.Get()) loader->LoadLevel(activeStageData);
    EventManager::OnStageIndexChanged(0, int(activeLevelData.stages.size()));
}

void GridLevelController::OnLastBlockRemoved() {
    const int stages = int(activeLevelData.stages.size());
    // The last block filled the dock: the attempt is lost on this stage.
    if (stages == 0 || !IsAttemptRunning()) return;
    ++_stageIndex;
    // Sent before the end check, so listeners also hear the index equal to the count: with 3
    // stages, 1, 2 and finally 3 of 3.
    EventManager::OnStageIndexChanged(_stageIndex, stages);
    if (_stageIndex >= stages) {
        if (GameManager* manager = GameManager::Instance; manager && manager->gameplayController)
            manager->gameplayController->FinishGameplay(true, 1.0f, nullptr);
        return;
    }
    activeStageData = activeLevelData.stages[std::size_t(_stageIndex)];
    if (LevelLoader* loader = levelLoader.Get()) loader->LoadLevel(activeStageData);
}

}  // namespace zorvik
