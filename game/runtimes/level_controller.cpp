/*
 * Chooses a road level by the stored level number and puts it into the scene together with a fresh
 * runner. PrepareLevelLists comes first, then CalculateCurrentLevelIndex, then PrepareNewLevel;
 * IncreaseLevel and DecreaseLevel move the number and the index between levels. currentLevelIndex
 * has a meaning just together with _isRandom, which says whether it points into levelDataRandom or
 * orderedLevelData.
 */
#include "game/runtimes/level_controller.h"

#include <algorithm>
#include <charconv>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "game/util/text_split.h"

namespace zorvik {

namespace {

bool ParseInt(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, out);
    // The number must fill the whole text: "12" passes, while "12a" stops before the end and
    // fails, as do an empty text and a value too large for int.
    return error == std::errc() && at == end && !text.empty();
}

// The remainder that stays within [0, count) for negative numbers too.
int Wrap(int value, int count) {
    if (count <= 0) return 0;
    // In C++ the remainder takes the sign of the dividend: -1 % 5 is -1, which becomes 4. The
    // check above avoids a division by zero when the list is empty.
    const int r = value % count;
    return r < 0 ? r + count : r;
}

}  // namespace

void LevelController::PrepareLevelLists() {
    GetLevelOrderIDs();
    CreateLevelData();
}

void LevelController::GetLevelOrderIDs() {
    _levelOrderID.clear();
    for (const std::string& entry : SplitAt(Trim(levelOrder), ',')) {
        int id = 0;
        // An entry that is not a whole number is left out, so "3,x,5" gives the ids 3 and 5.
        if (ParseInt(Trim(entry), id)) _levelOrderID.push_back(id);
    }
}

// Fills both lists with copies, so a later change to levelData shows up here after another call.
// An id listed twice gives two entries, and an unknown id is logged and skipped, which makes the
// ordered list shorter than the order. Rebuilding invalidates pointers into the old entries, so
// activeLevelData must not be read again until PrepareNewLevel has set it.
void LevelController::CreateLevelData() {
    levelDataRandom.clear();
    orderedLevelData.clear();
    for (const LevelData& level : levelData)
        if (!level.isTutorial) levelDataRandom.push_back(level);
    for (int id : _levelOrderID) {
        auto it = std::find_if(levelData.begin(), levelData.end(),
                               [id](const LevelData& level) { return level.levelID == id; });
        if (it == levelData.end()) {
            Log::Error("Invalid level id: ", id);
            continue;
        }
        orderedLevelData.push_back(*it);
    }
}

bool LevelController::PlaysRandom(int levelNumber) const {
    // With 10 ordered levels, numbers 1 to 10 follow the order and 11 is the first random one.
    return isRandomActive && levelNumber > int(orderedLevelData.size());
}

int LevelController::RandomIndex() const {
    // An empty pool gives index 0, which CurrentData then turns down as outside the list.
    return levelDataRandom.empty() ? 0 : Random::Range(0, int(levelDataRandom.size()));
}

void LevelController::CalculateCurrentLevelIndex() {
    levelCount = levelProgress.get();
    if (PlaysRandom(levelCount)) {
        _isRandom = true;
        currentLevelIndex = RandomIndex();
    } else {
        _isRandom = false;
        // Level numbers start at 1 and indices at 0. With random play off and 10 ordered levels,
        // number 12 wraps to index 1, so the order repeats.
        currentLevelIndex = Wrap(levelCount - 1, int(orderedLevelData.size()));
    }
}

void LevelController::IncreaseLevel(bool retry) {
    if (!retry) {
        ++currentLevelIndex;
        // levelCount still holds the number being left, because the stored one moves at the end of
        // the method; hence the + 1. With 10 ordered levels, leaving number 10 asks about 11 and
        // draws at random.
        if (PlaysRandom(levelCount + 1)) {
            _isRandom = true;
            currentLevelIndex = RandomIndex();
        } else {
            currentLevelIndex = Wrap(currentLevelIndex, int(orderedLevelData.size()));
        }
    }
    levelCount = levelProgress.increase();
}

void LevelController::DecreaseLevel() {
    currentLevelIndex = std::max(currentLevelIndex - 1, 0);
    if (levelCount < int(orderedLevelData.size())) {
        _isRandom = false;
    } else {
        _isRandom = true;
        currentLevelIndex = RandomIndex();
    }
    levelCount = levelProgress.decrease();
}

// Returns a pointer into one of the lists, valid until that list changes, or null when the index
// is out of range, as it is for an empty list.
const LevelData* LevelController::CurrentData() const {
    const std::vector<LevelData>& list = _isRandom ? levelDataRandom : orderedLevelData;
    if (currentLevelIndex < 0 || currentLevelIndex >= int(list.size())) return nullptr;
    return &list[std::size_t(currentLevelIndex)];
}

void LevelController::HandRoadToRunner(LevelManager& level) {
    if (PlayerController* runner = playerController.Get()) {
        // The list has to arrive before the runner's Start, which takes its first spline and its
        // starting position from it.
        runner->SetSplineList(level.splineList);
        level.SetPlayer(*runner);
    }
}

// Clears the old level and runner, then creates the new runner before any level, since
// HandRoadToRunner does nothing without one. The references are emptied right away so that the
// early returns below leave no old level behind as the active one.
void LevelController::PrepareNewLevel() {
    if (LevelManager* old = activeLevel.Get()) Destroy(old->gameObject);
    if (PlayerController* runner = playerController.Get()) Destroy(runner->gameObject);
    activeLevel = nullptr;
    playerController = nullptr;
    if (playerControllerPrefab)
        playerController = &playerControllerPrefab.Instantiate(gameObject.scene, &transform);
    RuntimeLevelCreator* creator = runtimeLevelCreator.Get();
    if (!debugMode) {
        activeLevelData = CurrentData();
        if (!activeLevelData || !creator) {
            Log::Error("No road level to build at index ", currentLevelIndex);
            return;
        }
        activeLevel = &creator->CreateLevel(*activeLevelData);
        currentLevelID = activeLevelData->levelID;
        HandRoadToRunner(*activeLevel);
        return;
    }
    switch (levelTestMode) {
        case LevelTestMode::ID: {
            auto it = std::find_if(levelData.begin(), levelData.end(),
                                   [this](const LevelData& l) { return l.levelID == testLevelID; });
            // An unknown test id falls back to the first level, and an empty list gives null. The
            // pointer goes straight into levelData, so this mode works without the prepared lists.
            activeLevelData = it != levelData.end() ? &*it
                              : levelData.empty()   ? nullptr
                                                    : &levelData.front();
            if (!activeLevelData || !creator) return;
            activeLevel = &creator->CreateLevel(*activeLevelData);
            currentLevelID = activeLevelData->levelID;
            HandRoadToRunner(*activeLevel);
            return;
        }
        case LevelTestMode::Prefab:
            if (!testLevelPrefab) return;
            activeLevel = &testLevelPrefab.Instantiate(gameObject.scene, &transform);
            // A ready-made level has no entry in levelData, so it gets -1 in place of a level id.
            currentLevelID = -1;
            HandRoadToRunner(*activeLevel);
            return;
        case LevelTestMode::ShowData:
            // Shows the lists only: there is no level, and the runner is given no road.
            return;
    }
}

}  // namespace zorvik
