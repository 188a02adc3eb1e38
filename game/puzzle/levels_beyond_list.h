#pragma once
// What a player meets past the last level of the list. The layouts do not start again from the
// first: level n past the end is made on the device from the targets of the list's last run of ten
// levels, the one at the same place in the run, with n as the seed. So the game goes on at the
// difficulty of the last levels, with their rests and their three-stage ends, and level n is the
// same level on every device. The generator proves every stage it makes winnable; a stage it
// cannot make for a seed is the listed stage itself.
//
// A list whose last run holds no generated stage has no targets to follow: its layouts start again
// from the first, as they always did.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ahead_job.h"

#include "game/puzzle/grid_level_controller.h"

namespace zorvik {

class LevelsBeyondList {
public:
    // Hands a job to a worker.
    using Post = std::function<void(std::function<void()>)>;

    // Levels in a run: the list's last this many are the pattern followed past its end.
    static constexpr int kRun = 10;

    // Level `number` (above the list's length) made from the list, or none to start the layouts
    // again. The last level made is kept, so that coming back to the menu makes nothing again.
    const GridLevelController::LevelData* For(
        const std::vector<GridLevelController::LevelData>& levels, long long number);

    // Starts making level `number` ahead, a job a stage, handed to `post`: For then takes it,
    // making at once what the worker has not begun and waiting for what it is making. Nothing
    // when that level is kept, underway, or not past the list.
    void MakeAhead(const std::vector<GridLevelController::LevelData>& levels, long long number,
                   const Post& post);
    // Whether the level begun ahead for `number` is all made.
    bool IsReadyAhead(const std::vector<GridLevelController::LevelData>& levels,
                      long long number) const;

    // The level `For` would give, if it is the one kept; null when it is still to be made.
    const GridLevelController::LevelData* Made(
        const std::vector<GridLevelController::LevelData>& levels, long long number) const;

    static std::optional<GridLevelController::LevelData> Make(
        const std::vector<GridLevelController::LevelData>& levels, long long number);
    // The listed level that level `number` follows, or none inside the list.
    static const GridLevelController::LevelData* Followed(
        const std::vector<GridLevelController::LevelData>& levels, long long number);
    // The seed of stage `stage` (0-based) of level `number`: a whole number the generator takes.
    static int SeedOf(long long number, int stage);

private:
    // One stage as made: the generator's, or the listed one with why the generator gave none.
    struct StageMade {
        GridLevelDataPtr stage;
        bool generated = false;
        std::string problem;
    };
    struct Ahead {
        long long number = 0;
        const GridLevelData* pattern = nullptr;
        std::vector<std::shared_ptr<AheadJob<StageMade>>> stages;
    };

    static StageMade MakeStage(const GridLevelDataPtr& listed, long long number, int stage);
    // The level from its stages as made, with a log line for each stage played as listed.
    static std::optional<GridLevelController::LevelData> Assemble(
        const std::vector<StageMade>& stages, const GridLevelController::LevelData& pattern,
        long long number);
    // The first stage of the level that level `number` follows.
    static const GridLevelData* PatternOf(const std::vector<GridLevelController::LevelData>& levels,
                                          long long number);

    // What the kept level was made for: its number and the first stage of the level it follows,
    // so that a new list makes it again.
    long long _number = 0;
    const GridLevelData* _pattern = nullptr;
    std::optional<GridLevelController::LevelData> _made;
    std::optional<Ahead> _ahead;
};

}  // namespace zorvik
