/*
 * Turns one arbitrary text into calls on the content readers and checks what they answer. Stage,
 * LevelList and PhraseTable test properties of what their reader returns, while Tables only runs
 * its readers and lets a crash speak for itself. A broken property goes through Expect, which ends
 * the process so that whoever runs the target notices. Targets lists the functions by name, and
 * Seeds uses the same names to choose starting files. Localization keeps its state between calls,
 * so PhraseTable resets it before loading.
 */
#include "fuzz/fuzz_targets.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "engine/core/json_parse.h"
#include "engine/services/localization.h"
#include "engine/ui/font.h"
#include "game/core/game_settings.h"
#include "game/economy/currency_data.h"
#include "game/economy/reward_multiplier_data.h"
#include "game/feedback/audio_info_data.h"
#include "game/feedback/audio_library.h"
#include "game/feedback/audio_music_table.h"
#include "game/leaderboard/leaderboard_content.h"
#include "game/menu/theme_catalog.h"
#include "game/menu/upgrade_data.h"
#include "game/puzzle/grid_helper.h"
#include "game/puzzle/level_list.h"
#include "game/puzzle/level_solver.h"
#include "game/puzzle/stage_file.h"
#include "game/puzzle/stage_targets.h"
#include "game/retention/daily_missions_data.h"
#include "game/retention/login_reward.h"
#include "game/retention/retention_settings.h"
#include "game/retention/wheel_data.h"
#include "game/ui/hud_settings.h"
#include "game/ui/ui_shell_content.h"

namespace zorvik::fuzz {

namespace {

// States a bounded solve may expand: enough for small stages to be decided, cheap for big ones.
constexpr long long kSolveLimit = 2000;
// File name handed to the readers along with text that comes from memory.
const char* kFile = "fuzz.json";

// Aborts instead of returning or throwing, so the process stops at the first broken promise and no
// handler further up can swallow it. Unlike assert, it also works in a build that defines NDEBUG.
void Expect(bool promise, const char* what) {
    if (promise) return;
    std::fprintf(stderr, "fuzz: broken promise: %s\n", what);
    std::abort();
}

std::string CellText(Int3 c) {
    return "(" + std::to_string(c.x) + "," + std::to_string(c.y) + "," + std::to_string(c.z) + ")";
}

// Every field of a layout, written without the stage writer, so that a field the writer drops
// shows as a difference.
std::string Describe(const GridLevelData& stage) {
    // Blocks and tiles are written in their stored order, so the same blocks in another order
    // count as a difference.
    std::ostringstream out;
    out << int(stage.shipType) << stage.showTapTutorial << stage.showTutorialText << '['
        << stage.tutorialText << ']' << CellText(stage.resolution) << '\n';
    for (const auto& block : stage.gridBlocks) {
        out << int(block->type) << ' ' << int(block->tileColor) << ' ';
        for (const auto& tile : block->tiles) out << CellText(tile.position);
        out << ' ' << block->isConnected << block->isConnector << CellText(block->connectedBlockPos)
            << block->isBoxed << block->isSpawned << CellText(block->spawnPos1)
            << CellText(block->spawnPos2) << ' ';
        for (TileColor color : block->spawnList) out << int(color) << ',';
        out << '\n';
    }
    // A stage without a generator writes no line here, so losing or inventing one shows as well.
    if (stage.generator) {
        const StageTargets& t = *stage.generator;
        // hexfloat writes a floating-point number exactly. With the default six digits 0.1234567
        // and 0.1234568 would both print as 0.123457, and a rounding loss would pass unseen.
        out << "generator " << t.seed << ' ' << int(t.ship) << CellText(t.resolution) << ' '
            << t.layers << ' ' << t.colours << ' ' << t.blocks << ' ' << t.spawners << ' '
            << t.spawnerBlocks << ' ' << t.boxed << ' ' << t.pairs << ' ' << t.statics << ' '
            << std::hexfloat << t.winRate << ' ' << t.tolerance << '\n';
    }
    return out.str();
}

// Replays the solver's own answer through its other queries, so that Solve and the rule functions
// check each other. A stage the solver reports a problem with is left alone, and one that is not
// won within the limit has no path to replay.
void CheckSolve(const GridLevelData& stage) {
    const LevelSolver solver(stage);
    if (!solver.Problem().empty()) return;
    const LevelSolver::Solution solution = solver.Solve(1, kSolveLimit);
    // One state above the limit is allowed: with the limit at 2000, a count of 2001 passes and
    // 2002 aborts.
    Expect(solution.statesVisited <= kSolveLimit + 1, "the solve stops at its limit");
    Expect(!(solution.winnable && solution.gaveUp), "a solve that gave up wins nothing");
    if (!solution.winnable) return;
    Expect(solver.LeastFreeOnPath(solution.taps) >= 1, "a winning path never fills the dock");
    std::vector<int> taken;
    // For the taps 4 then 7, TapsAfter of an empty list must hold 4 and TapsAfter of {4} must hold
    // 7. `taken` grows only after the check, so each tap is judged against the state just before
    // it.
    for (int tap : solution.taps) {
        const std::vector<int> open = solver.TapsAfter(taken);
        Expect(std::find(open.begin(), open.end(), tap) != open.end(),
               "every tap of a winning path can be made when it comes");
        taken.push_back(tap);
    }
    Expect(solver.BlocksInBoxAfter(solution.taps) == 0, "a winning path empties the box");
}

}  // namespace

void Stage(std::string_view text) {
    const StageFile::Result first = StageFile::Parse(text, kFile);
    // A result that is Ok yet has errors, or is not Ok yet has none, aborts.
    Expect(first.Ok() != first.problems.HasErrors(), "a stage is either read or refused");
    if (!first.Ok()) return;
    // The input may be laid out differently from what Write produces, so the input text itself is
    // not compared. The two parsed layouts are, and then the second writing against the first.
    const std::string written = StageFile::Write(*first.data);
    const StageFile::Result again = StageFile::Parse(written, kFile);
    Expect(again.Ok(), "a written stage reads back");
    Expect(Describe(*again.data) == Describe(*first.data), "the stage read back is the same");
    Expect(StageFile::Write(*again.data) == written, "writing the stage read back changes nothing");
    CheckSolve(*first.data);
}

void LevelList(std::string_view text) {
    static const std::filesystem::path content = ZORVIK_SOURCE_DIR "/content";
    // No test for success comes first: the checks below must hold even for a list that was refused
    // in part.
    const LevelList::Result list = zorvik::LevelList::Parse(text, content, kFile);
    Expect(
        list.levels.size() == list.stageNames.size() && list.levels.size() == list.listIndex.size(),
        "every loaded level has its names and its place");
    // With a listedCount of 3 the places run from 0 to 2.
    for (int index : list.listIndex)
        Expect(index >= 0 && index < list.listedCount, "a level's place is in the list");
    // Measured against the listed entries, not against `levels`, so it must hold even if fewer
    // levels were loaded.
    Expect(int(list.Numbered().size()) == list.listedCount, "every listed level is numbered");
}

void PhraseTable(std::string_view text) {
    // Clears what an earlier input loaded, including one that left by the early return below, so
    // the outcome depends on this text alone.
    Localization::Reset();
    if (Localization::LoadText(text, kFile)) return;
    for (const std::string& language : Localization::LanguageNames()) {
        // The value for `reason` is itself spelt like a token, so a phrase with {reason} brings
        // another {level} into the text during replacement. The translation is dropped, since only
        // a fault in making it matters.
        Expect(Localization::SetCurrentLanguage(language), "a loaded language can be chosen");
        for (const std::string& phrase : Localization::PhraseNames(language))
            Localization::Translate(phrase, "fallback", {{"level", "12"}, {"reason", "{level}"}});
    }
    Localization::Reset();
}

void Tables(std::string_view text) {
    const std::string file = kFile;
    JsonParseError error;
    // Text that is not JSON skips these readers but still reaches the sound, music and font
    // parsers below, which take it raw. The collected errors are not examined, because refusing an
    // input is allowed.
    if (const std::optional<nlohmann::json> document = JsonParse::Parse(text, error)) {
        ContentErrors errors;
        ReadCurrencyData(*document, file, errors);
        RewardMultiplierData::Read(*document, file, errors);
        UiShellContent::Read(*document, file, errors);
        HudSettings::Read(*document, file, errors);
        ReadGameSettings(*document, file, errors);
        WheelData::Read(*document, file, errors);
        NotificationSettings::Read(*document, file, errors);
        RatingSettings::Read(*document, file, errors);
        DailyMissionsData::Read(*document, file, errors);
        LoginRewardsData::Read(*document, file, errors);
        ReadUpgradeData(*document, file, errors);
        ReadThemeCatalog(*document, file, errors);
        static const std::string art = ZORVIK_SOURCE_DIR "/content/art";
        LeaderboardContent::ReadBoard(*document, file, errors, art);
        LeaderboardContent ladder;
        LeaderboardContent::ReadLeagues(*document, file, errors, art, ladder);
    }
    // A string_view need not end in a null character; this copy does.
    const std::string owned(text);
    const AudioLibrary& library = AudioLibrary::Shared();
    const auto find = [&library](const std::string& name) { return library.Find(name); };
    std::vector<std::string> lines;
    AudioInfoData::Parse(owned, file, find, lines);
    MusicTable::Parse(owned, file, find, lines);
    Font::ParseFontList(text, file, lines);
}

// The names are keys as well as labels: Seeds branches on them, and a name it does not know gets
// the seeds of `tables`. A new target that reads another kind of file needs its own branch there.
const std::vector<Target>& Targets() {
    static const std::vector<Target> targets = {
        {"stage", &Stage},
        {"level_list", &LevelList},
        {"phrase_table", &PhraseTable},
        {"tables", &Tables},
    };
    return targets;
}

std::vector<std::filesystem::path> Seeds(const Target& target,
                                         const std::filesystem::path& contentDir) {
    namespace fs = std::filesystem;
    const std::string name = target.name;
    std::vector<fs::path> seeds;
    auto jsonIn = [&seeds](const fs::path& folder) {
        // With an error code, a folder that cannot be opened gives no entries instead of throwing.
        // Subfolders are not searched.
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(folder, ec))
            if (entry.path().extension() == ".json") seeds.push_back(entry.path());
    };
    if (name == "stage") {
        jsonIn(contentDir / "levels");
    } else if (name == "level_list") {
        seeds.push_back(contentDir / "levels.json");
    } else if (name == "phrase_table") {
        jsonIn(contentDir / "text");
    } else {
        jsonIn(contentDir);
        for (const char* folder : {"economy", "ui", "audio", "retention", "menu", "leaderboard"})
            jsonIn(contentDir / folder);
        // The top folder also yields levels.json, which belongs to level_list. The match works
        // because both paths are built from the same contentDir.
        std::erase(seeds, contentDir / "levels.json");
    }
    // Directory order is unspecified, so sorting keeps the sequence the same from run to run.
    std::sort(seeds.begin(), seeds.end());
    return seeds;
}

}  // namespace zorvik::fuzz
