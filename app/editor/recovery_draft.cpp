#include "app/editor/recovery_draft.h"

#include <sys/stat.h>

#include "engine/core/text_file.h"
#include "game/puzzle/stage_file.h"
#include "game/util/atomic_file.h"

namespace zorvik {

namespace {

namespace fs = std::filesystem;

// When the file was last written, in seconds and nanoseconds; nothing when there is no file.
std::optional<timespec> WrittenAt(const fs::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) return std::nullopt;
    return info.st_mtim;
}

bool IsLater(const timespec& a, const timespec& b) {
    return a.tv_sec != b.tv_sec ? a.tv_sec > b.tv_sec : a.tv_nsec > b.tv_nsec;
}

}  // namespace

fs::path RecoveryDraft::PathFor(const fs::path& stageFile) {
    // Not a ".json" of its own: the content check and the tools that list stages pass it by.
    fs::path draft = stageFile;
    draft += ".unsaved";
    return draft;
}

std::string RecoveryDraft::Keep(const fs::path& stageFile, const std::string& stageText) {
    return WriteFileAtomically(PathFor(stageFile), stageText);
}

void RecoveryDraft::Forget(const fs::path& stageFile) {
    std::error_code ec;
    fs::remove(PathFor(stageFile), ec);
}

std::optional<RecoveryDraft::Found> RecoveryDraft::Look(const fs::path& stageFile) {
    Found found;
    found.file = PathFor(stageFile);
    const std::optional<timespec> kept = WrittenAt(found.file);
    if (!kept) return std::nullopt;
    found.keptAt = kept->tv_sec;
    if (const std::optional<timespec> saved = WrittenAt(stageFile))
        found.fileSavedSince = IsLater(*saved, *kept);
    std::string problem;
    const std::optional<std::string> text = ReadTextFile(found.file.string(), problem);
    if (!text) {
        found.problem = found.file.string() + ": " + problem;
        return found;
    }
    // Named after the stage, whose name the layout takes.
    const StageFile::Result read =
        StageFile::Parse(*text, stageFile.string(), StageFile::Check::LayoutOnly);
    if (read.Ok()) {
        found.stage = read.data;
    } else {
        const ContentErrors::Problem& first = read.problems.Errors().front();
        found.problem = found.file.string() + ": " +
                        (first.path.empty() ? first.message : first.path + ": " + first.message);
    }
    return found;
}

}  // namespace zorvik
