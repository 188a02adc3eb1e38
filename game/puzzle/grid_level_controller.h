#pragma once
// Maps the saved level number onto the authored list of levels, walks the stages of the level
// being played and ends the attempt as won after its last stage. Past the last level of the list
// the levels are made on the device at the difficulty of the list's last ones (LevelsBeyondList);
// a list without generated levels starts its layouts again from the first instead.
//
// A level whose file could not be read stays in the list without stages, so that every other
// level number keeps its layout; the controller steps over it (saved number included) instead of
// playing a neighbour under its number.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/puzzle/grid_level_data.h"

namespace zorvik {

class LevelLoader;
class LevelsBeyondList;

class GridLevelController : public Component {
public:
    struct LevelData {
        std::vector<GridLevelDataPtr> stages;
    };

    std::vector<LevelData> levels;
    Ref<LevelLoader> levelLoader;
    // Runs a job ahead of its need on a worker; unset, levels past the list are made when they
    // are brought in.
    std::function<void(std::function<void()>)> postAhead;
    LevelData activeLevelData;
    GridLevelDataPtr activeStageData;

    // Level n stands at levels[(n - 1) mod count]: the layout it plays within the list, and past
    // the list's end the one it follows when no level can be made.
    void ReadSavedLevel();
    // Moves on one level (wrapping) and raises the saved level, past levels that cannot be played.
    // A level played once (PlayOneOff) is given up instead, and the saved level stays.
    void IncreaseLevel();
    // The attempt was won: the saved level moves on, or a level played once calls its `onWon`.
    void WinLevel();
    // Brings `level` on in place of the saved one, for one attempt outside the list (the daily
    // puzzle): its win calls `onWon` and leaves the saved level where it is. The next level
    // prepared behind the menu is the saved one again. `title` (a phrase) is what the screens
    // show in place of the level number until then, its end screens included.
    void PlayOneOff(LevelData level, std::function<void()> onWon, std::string title = {});
    bool IsPlayingOneOff() const { return _oneOff.has_value(); }
    // A level played once that was lost comes back from its first stage, for another attempt on
    // the same terms; false when no such level is on (it was won, or the menu took it away).
    bool ReplayOneOff();
    // The phrase shown in place of "Level N" for the attempt on screen: empty for a listed level.
    const std::string& TitleShown() const { return _titleShown; }
    // The same for the game's own controller, for labels that have no reference to it.
    static std::string GameTitleShown();
    // Steps back one level (not below the first), saved level included, so that the number shown
    // keeps matching the layout played.
    void DecreaseLevel();
    // Stores `level` as is: the win that usually follows moves on from it.
    void GoToLevel(int level);
    // Loads the current level's first stage (ending a level played once).
    void PrepareNewLevel();
    // The current stage is cleared: the next stage comes in, or the attempt is won. A grid emptied
    // by the placement that lost the attempt moves nothing on.
    void OnLastBlockRemoved();

    // The stage the next load brings in, as far as is known now: the next stage of the attempt
    // being played, else the first stage of the level prepared behind the menu next. Null when
    // that level is still to be made (past the list) or there is none.
    GridLevelDataPtr UpcomingStage() const;
    // Has the level the menu brings in next made ahead (with postAhead) when it is made on the
    // device, and takes it once it is: UpcomingStage then names its first stage. Called every
    // frame by whoever prepares what comes next.
    void PrepareAhead();

    int LevelIndex() const { return _levelIndex; }
    int StageIndex() const { return _stageIndex; }
    bool IsPlayable(int index) const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool HasPlayableLevel() const;
    // Moves the saved level forward over levels without stages.
    void SkipBrokenLevels();
    void Begin(const LevelData& level);
    bool IsAttemptRunning() const;
    // The level the saved number plays: the listed one, or past the list one made for it.
    const LevelData& LevelToPlay();

    int _levelIndex = 0;
    int _stageIndex = 0;
    std::shared_ptr<LevelsBeyondList> _beyondList;
    struct OneOff {
        LevelData level;
        std::function<void()> onWon;
    };
    std::optional<OneOff> _oneOff;
    std::string _titleShown;  // kept past the win, for the end screens
};

}  // namespace zorvik
