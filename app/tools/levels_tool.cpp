/*
 * The command line of zorvik-levels: RunLevelsTool picks the command and hands its arguments on.
 * Check, Solve and Stats each load content, build a LevelSolver for a stage and print what it
 * finds, with results on `out` and problems on `err`. Check adds up all faults into a single pass
 * or fail, Solve explains one stage, and Stats prints a table and can pass its win rates on to
 * CurveChart. The exit status is 0 for success, 1 for a problem in the content or a failed write,
 * and 2 for a wrong call.
 */
#include "app/tools/levels_tool.h"

#include <chrono>
#include <filesystem>
#include <set>

#include "app/tools/content_check.h"
#include "app/tools/curve_chart.h"
#include "app/tools/format_text.h"
#include "app/tools/generate_command.h"
#include "engine/render/frame_capture.h"
#include "game/puzzle/difficulty_curve.h"
#include "game/puzzle/grid_helper.h"
#include "game/puzzle/level_list.h"
#include "game/puzzle/level_solver.h"
#include "game/puzzle/stage_file.h"

namespace zorvik {

namespace {

// Check runs in CI: its search budgets are small.
constexpr long long kCheckBudget = LevelSolver::kCheckRoomBudget;
// Judge names this limit in its message for an undecided stage, so the search and the text must
// use the same constant.
constexpr long long kCheckSolveLimit = LevelSolver::kCheckStateLimit;
constexpr long long kStatsBudget = 300'000;

// "3", or "3+" when a roomier path may lie beyond the search budget.
std::string RoomText(const LevelSolver::Room& room) {
    return std::to_string(room.leastFree) + (room.proven ? "" : "+");
}

const char* kUsage =
    "usage: zorvik-levels check [DIR]       validate every level of DIR (default content),\n"
    "                                       prove each stage winnable, count colours\n"
    "       zorvik-levels solve STAGE.json  print a winning tap sequence or why there is none\n"
    "       zorvik-levels stats [DIR] [--curve FILE.png]\n"
    "                                       difficulty of every stage: blocks, colours,\n"
    "                                       win rate of 1000 random games, least free dock\n"
    "                                       slots on the best path, choices per tap; --curve\n"
    "                                       draws each level's win rate, rests marked\n";

// "Red 3, Blue 6"; colours off a multiple of three are marked and listed in `uneven`.
std::string ColorText(const std::array<int, 9>& counts, std::string& uneven) {
    // Counts are indexed by the value of TileColor, and colours that do not occur are left out.
    // Red 3 and Blue 4 give the text "Red 3, Blue 4 (not a multiple of 3)" and leave "Blue 4" in
    // `uneven`, which stays empty when all colours come in threes.
    std::string text;
    uneven.clear();
    for (int c = 0; c < 9; ++c) {
        const int n = counts[std::size_t(c)];
        if (n == 0) continue;
        if (!text.empty()) text += ", ";
        const std::string colour =
            std::string(GridHelper::TileColorName(TileColor(c))) + " " + std::to_string(n);
        text += colour;
        if (n % 3 != 0) {
            text += " (not a multiple of 3)";
            uneven += (uneven.empty() ? "" : ", ") + colour;
        }
    }
    return text;
}

// `warningsAreErrors`: check holds shipped content to what the game would only put up with (a
// block overlapping another is dropped when the stage loads).
void PrintProblems(const ContentErrors& problems, std::ostream& err,
                   bool warningsAreErrors = false) {
    for (const auto& e : problems.Errors()) err << "error: " << e.ToString() << "\n";
    for (const auto& w : problems.Warnings())
        err << (warningsAreErrors ? "error: " : "warning: ") << w.ToString() << "\n";
}

// Stage warnings are the stage's own faults; a level left out for a broken stage is already an
// error of that stage.
ContentErrors StageWarningsAsErrors(const ContentErrors& problems, const std::string& listFile) {
    // Builds a new set instead of only printing differently, so that HasErrors on the result also
    // counts the raised warnings and Check fails on them.
    ContentErrors result;
    for (const auto& e : problems.Errors()) result.AddError(e.file, e.path, e.message);
    for (const auto& w : problems.Warnings()) {
        // Compared as text, so `listFile` has to be spelled as the loader spells it; Check builds
        // it from the same folder it loads.
        if (w.file == listFile)
            result.AddWarning(w.file, w.path, w.message);
        else
            result.AddError(w.file, w.path, w.message + "; shipped content must not rely on that");
    }
    return result;
}

// Stage files in DIR/levels that no level names: probably forgotten in levels.json. A stage that
// levels.json names but that could not be read is used all the same. A list with faults of its
// own may name any of them, so it says nothing of what is forgotten.
void WarnUnused(const std::filesystem::path& dir, const LevelList::Result& list,
                std::ostream& err) {
    const std::string listFile = (dir / "levels.json").string();
    // One error in the list file is enough to skip the search for unused stages.
    for (const auto& e : list.problems.Errors())
        if (e.file == listFile) return;
    const std::set<std::string> used(list.namedStages.begin(), list.namedStages.end());
    // With an error code the iterator does not throw when the folder cannot be opened; the loop
    // then has nothing to visit.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir / "levels", ec)) {
        if (entry.path().extension() != ".json") continue;
        // Levels name their stages without folder or ending, so levels/l07.json is looked up as
        // l07. A stage not found is only a warning and leaves the exit status alone.
        const std::string name = entry.path().stem().string();
        if (!used.count(name))
            err << "warning: " << entry.path().string() << ": no level uses this stage\n";
    }
}

// What the solver says of a stage, and the error it is when the stage is not proven winnable.
struct Verdict {
    // Printed in the table of Check; `error` goes to the error stream with the stage's file in
    // front.
    std::string word;
    std::string error;  // empty for a winnable stage
    LevelSolver::Room room;
};

Verdict Judge(const LevelSolver& solver) {
    Verdict verdict;
    // A stage the solver refuses has no search result, so this comes before any search, and `room`
    // keeps its default.
    if (!solver.Problem().empty()) {
        verdict.word = "REFUSED";
        verdict.error = "the solver cannot analyse the stage: " + solver.Problem();
        return verdict;
    }
    verdict.room = solver.LeastFreeSlotsOnBestPath(kCheckBudget, kCheckSolveLimit);
    // A least free count of 1 or more means a winning path was found. That settles the stage even
    // if `proven` is false, which then only says that a roomier path may exist, shown as "2+" for
    // example.
    if (verdict.room.leastFree >= 1) {
        verdict.word = "winnable";
    } else if (verdict.room.proven) {
        // No path was found and the search was complete, so this is a proof. Without `proven`, the
        // same count only means that the search ran out, which is the case below.
        verdict.word = "NOT WINNABLE";
        verdict.error =
            "the stage cannot be won: every way of taking its blocks fills the dock "
            "or leaves blocks that can no longer be taken";
    } else {
        verdict.word = "UNDECIDED";
        verdict.error = "the solver gave up after " + std::to_string(kCheckSolveLimit) +
                        " positions, its limit, without finding a way to win; whether the stage "
                        "can be won is undecided (zorvik-levels solve searches further)";
    }
    return verdict;
}

int Check(const std::filesystem::path& dir, std::ostream& out, std::ostream& err) {
    const auto started = std::chrono::steady_clock::now();
    const LevelList::Result list = LevelList::Load(dir, false);
    // The raised warnings are used both for printing and for `ok`, so what is shown as an error
    // also fails the check.
    const ContentErrors levelProblems =
        StageWarningsAsErrors(list.problems, (dir / "levels.json").string());
    PrintProblems(levelProblems, err);
    WarnUnused(dir, list, err);
    // The other tables are checked whatever the levels look like, so one run reports the faults of
    // both.
    const ContentErrors tables = CheckContentTables(dir);
    PrintProblems(tables, err);
    bool ok = !levelProblems.HasErrors() && !tables.HasErrors();
    // Without this, an empty list would skip the loop below and could pass as valid.
    if (list.levels.empty()) {
        err << "error: " << (dir / "levels.json").string() << ": no level could be loaded\n";
        ok = false;
    }
    int stages = 0;
    // Faults only clear `ok` and never leave the loop, so each loaded stage gets its line.
    // `stages` counts across all levels for the closing line.
    for (std::size_t l = 0; l < list.levels.size(); ++l) {
        const auto& level = list.levels[l];
        for (std::size_t s = 0; s < level.stages.size(); ++s, ++stages) {
            const GridLevelData& stage = *level.stages[s];
            const std::string name = list.stageNames[l][s];
            const LevelSolver solver(stage);
            std::string uneven;
            const std::string colors = ColorText(solver.ColorCounts(), uneven);
            const Verdict verdict = Judge(solver);
            // listIndex gives the level's place in levels.json, which differs from `l` once a
            // level has been left out. If the third is missing, the fourth is at l = 2 with
            // listIndex 3 and is printed as level 4.
            out << Format("level %2d stage %d  %-16s %-12s blocks %3d  least free %-3s %s\n",
                          list.listIndex[l] + 1, int(s) + 1, name.c_str(), verdict.word.c_str(),
                          solver.BlockCount(), RoomText(verdict.room).c_str(), colors.c_str());
            const std::string file = LevelList::StagePath(dir, name).string();
            if (!verdict.error.empty()) {
                err << "error: " << file << ": " << verdict.error << "\n";
                ok = false;
            }
            // Tested apart from the verdict, so a stage can get both errors. Uneven colours often
            // explain why it cannot be won.
            if (!uneven.empty()) {
                err << "error: " << file
                    << ": every colour must come in threes (a multiple of 3 blocks), but it has "
                    << uneven << "\n";
                ok = false;
            }
        }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    out << Format("%d levels, %d stages checked in %.2f s: %s\n", int(list.levels.size()), stages,
                  seconds, ok ? "all valid and winnable" : "PROBLEMS FOUND");
    return ok ? 0 : 1;
}

int Solve(const std::filesystem::path& file, std::ostream& out, std::ostream& err) {
    const StageFile::Result loaded = StageFile::Load(file);
    // Printed before the test, so warnings show even for a stage that loads.
    PrintProblems(loaded.problems, err);
    if (!loaded.Ok()) return 1;
    const LevelSolver solver(*loaded.data);
    if (!solver.Problem().empty()) {
        err << "error: " << file.string() << ": " << solver.Problem() << "\n";
        return 1;
    }
    const LevelSolver::Solution solution = solver.Solve();
    // Tested before `winnable`: a search that stopped at its limit has found no win either, and
    // must not be reported as proof that there is none. Both cases return 1.
    if (solution.gaveUp) {
        out << file.string() << ": undecided: the solver gave up after " << LevelSolver::kStateLimit
            << " positions, its limit, without finding a way to win\n";
        return 1;
    }
    if (!solution.winnable) {
        out << file.string() << ": no winning sequence (" << solution.statesVisited
            << " positions searched): every way of taking the blocks fills the dock or leaves "
               "blocks that can no longer be taken\n";
        return 1;
    }
    out << file.string() << ": winnable in " << solution.taps.size() << " taps ("
        << solution.statesVisited << " positions searched)\n";
    // The taps are in playing order and numbered from 1; the solver turns each into words, since
    // it knows the stage they belong to.
    for (std::size_t i = 0; i < solution.taps.size(); ++i)
        out << Format("%3d. ", int(i) + 1) << solver.DescribeTap(solution.taps[i]) << "\n";
    return 0;
}

// Draws the levels' win rates to `file`; false with a message when it cannot be written.
bool WriteCurve(const DifficultyCurve& curve, const std::string& file, std::ostream& out,
                std::ostream& err) {
    std::string problem;
    // The chart is drawn in full before saving, and SavePng puts its reason for failing into
    // `problem`.
    if (!FrameCapture::SavePng(CurveChart::Draw(curve).Image(), file, &problem)) {
        err << "error: " << problem << "\n";
        return false;
    }
    int rests = 0;
    // `rest` is a bool, so this adds 1 for each rest.
    for (const auto& level : curve.Levels()) rests += level.rest;
    out << Format("curve of %d levels (%d %s) drawn to %s\n", int(curve.Levels().size()), rests,
                  rests == 1 ? "rest" : "rests", file.c_str());
    return true;
}

int Stats(const std::filesystem::path& dir, const std::string& curveFile, std::ostream& out,
          std::ostream& err) {
    // Faults in the levels do not stop the table: the levels that loaded still get their rows, and
    // the exit status tells of the faults at the end.
    const LevelList::Result list = LevelList::Load(dir, false);
    PrintProblems(list.problems, err);
    out << "| level | stage | name | ship | winnable | blocks | colours | random wins | least free "
           "| choices |\n";
    out << "|---:|---:|---|---|---|---:|---:|---:|---:|---:|\n";
    std::vector<double> levelRates;
    for (std::size_t l = 0; l < list.levels.size(); ++l) {
        const auto& level = list.levels[l];
        // Starts at 1 because the stages' rates are multiplied: a level is won only when all its
        // stages are. Stages of 50 % and 40 % make a level of 20 %.
        double levelRate = 1.0;
        for (std::size_t s = 0; s < level.stages.size(); ++s) {
            const GridLevelData& stage = *level.stages[s];
            const LevelSolver solver(stage);
            const LevelSolver::Solution solution = solver.Solve();
            const LevelSolver::Room room = solver.LeastFreeSlotsOnBestPath(kStatsBudget);
            int colours = 0;
            // Counts the colours that occur, one for each count above 0.
            for (int n : solver.ColorCounts()) colours += n > 0;
            // The number of games and the seed are constants, so an unchanged stage gives the same
            // rate on every run and tables can be compared.
            const double rate =
                solver.RandomWinRate(LevelSolver::kRateGames, LevelSolver::kRateSeed);
            levelRate *= rate;
            out << Format("| %d | %d | %s | %s | %s | %d | %d | %.1f %% | %s | %.1f |\n",
                          list.listIndex[l] + 1, int(s) + 1, list.stageNames[l][s].c_str(),
                          stage.shipType == GridLevelData::ShipType::Small ? "small" : "big",
                          solution.winnable ? "yes" : "NO", solver.BlockCount(), colours,
                          rate * 100.0, RoomText(room).c_str(), solver.MeanChoices(solution.taps));
        }
        // For a level of one stage this row would repeat the stage's own rate. Two decimals,
        // because the product soon becomes small.
        if (level.stages.size() > 1)
            out << Format("| %d | all | | | | | | %.2f %% | | |\n", list.listIndex[l] + 1,
                          levelRate * 100.0);
        levelRates.push_back(levelRate);
    }
    // No curve is drawn from a faulty list. FromRates gets the rates alone, without level numbers,
    // so a level left out would move all later ones to a wrong place.
    if (list.problems.HasErrors()) return 1;
    if (!curveFile.empty() &&
        !WriteCurve(DifficultyCurve::FromRates(levelRates), curveFile, out, err))
        return 1;
    return 0;
}

// stats [DIR] [--curve FILE.png], in either order.
int RunStats(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    // The folder defaults to "content" and `curve` stays empty unless asked for; Stats takes an
    // empty name as no chart.
    std::string dir = "content", curve;
    bool dirGiven = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == "--curve") {
            if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
                err << "zorvik-levels: --curve needs a file to draw to\n\n" << kUsage;
                return 2;
            }
            // Moves past the file name, so the next round does not take it for DIR.
            curve = arguments[++i];
        } else if (!dirGiven) {
            dir = arguments[i];
            dirGiven = true;
        } else {
            err << "zorvik-levels: too many arguments\n\n" << kUsage;
            return 2;
        }
    }
    return Stats(dir, curve, out, err);
}

}  // namespace

int RunLevelsTool(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    // A call without a command is a mistake, so the usage goes to `err` with status 2; the same
    // text asked for with help goes to `out` with status 0.
    if (arguments.empty()) {
        err << kUsage << kGenerateUsage;
        return 2;
    }
    const std::string& command = arguments[0];
    if (command == "--help" || command == "-h" || command == "help") {
        out << kUsage << kGenerateUsage;
        return 0;
    }
    // generate and stats come before the count of arguments below, because they take several and
    // check them themselves.
    if (command == "generate")
        return RunGenerate({arguments.begin() + 1, arguments.end()}, out, err);
    if (command == "stats") return RunStats({arguments.begin() + 1, arguments.end()}, out, err);
    // The commands left take one path at most, so more than two words, the command included, is
    // too many.
    if (arguments.size() > 2) {
        err << "zorvik-levels: too many arguments\n\n" << kUsage;
        return 2;
    }
    const bool hasPath = arguments.size() == 2;
    // Only check has a default folder; solve has to be told its stage file.
    if (command == "check") return Check(hasPath ? arguments[1] : "content", out, err);
    if (command == "solve") {
        if (!hasPath) {
            err << "zorvik-levels: solve needs a stage file\n\n" << kUsage;
            return 2;
        }
        return Solve(arguments[1], out, err);
    }
    err << "zorvik-levels: unknown command \"" << command << "\"\n\n" << kUsage;
    return 2;
}

}  // namespace zorvik
