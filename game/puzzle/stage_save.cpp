#include "game/puzzle/stage_save.h"

#include "game/puzzle/stage_file.h"
#include "game/util/atomic_file.h"

namespace zorvik {

namespace {

// The problem without the file name in front: the caller knows which file it is about.
std::string Describe(const ContentErrors::Problem& problem) {
    return problem.path.empty() ? problem.message : problem.path + ": " + problem.message;
}

}  // namespace

std::string StageSave::Problem(const GridLevelData& data) {
    const StageFile::Result read = StageFile::Parse(StageFile::Write(data), "stage.json");
    if (read.problems.HasErrors()) return Describe(read.problems.Errors().front());
    // A block the game would drop is one the designer placed and would not see in play.
    if (!read.problems.Warnings().empty()) return Describe(read.problems.Warnings().front());
    return {};
}

std::string StageSave::Save(const GridLevelData& data, const std::filesystem::path& file) {
    if (std::string problem = Problem(data); !problem.empty()) return problem;
    return WriteFileAtomically(file, StageFile::Write(data));
}

}  // namespace zorvik
