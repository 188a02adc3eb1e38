#include "game/puzzle/levels_beyond_list.h"

#include <string>

#include "engine/core/log.h"
#include "game/puzzle/stage_generator.h"

namespace zorvik {

int LevelsBeyondList::SeedOf(long long number, int stage) {
    constexpr long long kSeeds = 2'147'483'647;  // the seeds a stage file can record
    const long long seed = ((number % kSeeds) * 10 + stage + 1) % kSeeds;
    return int(seed < 0 ? seed + kSeeds : seed);
}

std::optional<GridLevelController::LevelData> LevelsBeyondList::Make(
    const std::vector<GridLevelController::LevelData>& levels, long long number) {
    const GridLevelController::LevelData* followed = Followed(levels, number);
    if (!followed) return std::nullopt;
    const GridLevelController::LevelData& pattern = *followed;
    GridLevelController::LevelData made;
    bool generated = false;
    for (std::size_t s = 0; s < pattern.stages.size(); ++s) {
        const GridLevelDataPtr& listed = pattern.stages[s];
        if (!listed->generator) {
            made.stages.push_back(listed);
            continue;
        }
        StageTargets targets = *listed->generator;
        targets.seed = SeedOf(number, int(s));
        StageGenerator::Result result = StageGenerator::Generate(targets);
        if (!result.Ok()) {
            Log::Warning("level ", number, " stage ", s + 1, " plays ", listed->name,
                         " as listed: ", result.problem);
            made.stages.push_back(listed);
            continue;
        }
        result.stage->name = "level " + std::to_string(number) + " stage " + std::to_string(s + 1);
        made.stages.push_back(result.stage);
        generated = true;
    }
    if (!generated || made.stages.empty()) return std::nullopt;
    return made;
}

const GridLevelController::LevelData* LevelsBeyondList::Followed(
    const std::vector<GridLevelController::LevelData>& levels, long long number) {
    const long long count = static_cast<long long>(levels.size());
    if (count < kRun || number <= count) return nullptr;
    return &levels[std::size_t(count - kRun + (number - count - 1) % kRun)];
}

const GridLevelData* LevelsBeyondList::PatternOf(
    const std::vector<GridLevelController::LevelData>& levels, long long number) {
    const GridLevelController::LevelData* followed = Followed(levels, number);
    return followed && !followed->stages.empty() ? followed->stages[0].get() : nullptr;
}

const GridLevelController::LevelData* LevelsBeyondList::Made(
    const std::vector<GridLevelController::LevelData>& levels, long long number) const {
    const bool kept = number == _number && PatternOf(levels, number) == _pattern;
    return kept && _made && !_made->stages.empty() ? &*_made : nullptr;
}

const GridLevelController::LevelData* LevelsBeyondList::For(
    const std::vector<GridLevelController::LevelData>& levels, long long number) {
    const GridLevelData* pattern = PatternOf(levels, number);
    if (number != _number || pattern != _pattern) {
        _number = number;
        _pattern = pattern;
        _made = Make(levels, number);
    }
    return _made ? &*_made : nullptr;
}

}  // namespace zorvik
