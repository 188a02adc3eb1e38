/*
 * Makes levels past the end of the list by generating a listed level's stages again under new
 * seeds, and keeps the last one made. For returns the kept level while the number and the
 * pattern's first stage, compared by address, still match; otherwise it collects the level
 * MakeAhead began or makes one on the spot through Make. Both ways run MakeStage for each stage
 * and join the results in Assemble. A pointer from For or Made leads into the kept level, so it
 * lasts only until For makes another.
 */
#include "game/puzzle/levels_beyond_list.h"

#include <string>

#include "engine/core/log.h"
#include "game/puzzle/stage_generator.h"

namespace zorvik {

// The remainder comes before the multiplication so that a huge number cannot overflow, and a
// negative result is folded back into range. Level 12 gives 121 for its first stage and 123 for
// its third; up to ten stages a level keep clear of the next level's seeds.
int LevelsBeyondList::SeedOf(long long number, int stage) {
    constexpr long long kSeeds = 2'147'483'647;  // the seeds a stage file can record
    const long long seed = ((number % kSeeds) * 10 + stage + 1) % kSeeds;
    return int(seed < 0 ? seed + kSeeds : seed);
}

// Uses no members, so MakeAhead can run it on a worker. A stage without targets comes back as
// listed with no problem text; a failed generation does too, but with the text that Assemble logs.
LevelsBeyondList::StageMade LevelsBeyondList::MakeStage(const GridLevelDataPtr& listed,
                                                        long long number, int stage) {
    if (!listed->generator) return {listed, false, {}};
    StageTargets targets = *listed->generator;
    targets.seed = SeedOf(number, stage);
    StageGenerator::Result result = StageGenerator::Generate(targets);
    if (!result.Ok()) return {listed, false, result.problem};
    result.stage->name = "level " + std::to_string(number) + " stage " + std::to_string(stage + 1);
    return {result.stage, true, {}};
}

std::optional<GridLevelController::LevelData> LevelsBeyondList::Assemble(
    const std::vector<StageMade>& stages, const GridLevelController::LevelData& pattern,
    long long number) {
    GridLevelController::LevelData made;
    bool generated = false;
    for (std::size_t s = 0; s < stages.size(); ++s) {
        if (!stages[s].problem.empty())
            Log::Warning("level ", number, " stage ", s + 1, " plays ", pattern.stages[s]->name,
                         " as listed: ", stages[s].problem);
        made.stages.push_back(stages[s].stage);
        generated = generated || stages[s].generated;
    }
    // With no stage generated there is no new level, so the caller gets none.
    if (!generated || made.stages.empty()) return std::nullopt;
    return made;
}

std::optional<GridLevelController::LevelData> LevelsBeyondList::Make(
    const std::vector<GridLevelController::LevelData>& levels, long long number) {
    const GridLevelController::LevelData* followed = Followed(levels, number);
    if (!followed) return std::nullopt;
    std::vector<StageMade> stages;
    for (std::size_t s = 0; s < followed->stages.size(); ++s)
        stages.push_back(MakeStage(followed->stages[s], number, int(s)));
    return Assemble(stages, *followed, number);
}

void LevelsBeyondList::MakeAhead(const std::vector<GridLevelController::LevelData>& levels,
                                 long long number, const Post& post) {
    const GridLevelController::LevelData* followed = Followed(levels, number);
    const GridLevelData* pattern = PatternOf(levels, number);
    if (!followed || !post || (number == _number && pattern == _pattern)) return;
    if (_ahead && _ahead->number == number && _ahead->pattern == pattern) return;
    Ahead ahead{number, pattern, {}};
    for (std::size_t s = 0; s < followed->stages.size(); ++s) {
        // The job captures its own copies and is shared with _ahead, so it can still run after
        // _ahead is replaced.
        auto job = std::make_shared<AheadJob<StageMade>>([listed = followed->stages[s], number, s] {
            return MakeStage(listed, number, int(s));
        });
        ahead.stages.push_back(job);
        post([job] { job->Run(); });
    }
    _ahead = std::move(ahead);
}

bool LevelsBeyondList::IsReadyAhead(const std::vector<GridLevelController::LevelData>& levels,
                                    long long number) const {
    if (!_ahead || _ahead->number != number || _ahead->pattern != PatternOf(levels, number))
        return false;
    for (const auto& stage : _ahead->stages)
        if (!stage->IsDone()) return false;
    return true;
}

const GridLevelController::LevelData* LevelsBeyondList::Followed(
    const std::vector<GridLevelController::LevelData>& levels, long long number) {
    const long long count = static_cast<long long>(levels.size());
    if (count < kRun || number <= count) return nullptr;
    // With 50 levels, 51 follows index 40, and 63 follows 40 + 12 % 10 = 42.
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
        // The key is stored before making, so a level that came to nothing is remembered too and
        // not tried again on each call.
        _number = number;
        _pattern = pattern;
        if (_ahead && _ahead->number == number && _ahead->pattern == pattern) {
            std::vector<StageMade> stages;
            for (const auto& stage : _ahead->stages) stages.push_back(stage->Finish());
            _made = Assemble(stages, *Followed(levels, number), number);
        } else {
            _made = Make(levels, number);
        }
        // Work begun for another number is dropped here as well.
        _ahead.reset();
    }
    return _made ? &*_made : nullptr;
}

}  // namespace zorvik
