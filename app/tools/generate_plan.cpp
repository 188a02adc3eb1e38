/*
 * Makes all the stages of a plan in memory and touches the target folder only when every one has
 * succeeded. The plan and the existing levels.json are read first, so that a faulty file is
 * refused before the slow search starts. The names kept from the old list and the names of the new
 * stages grow into one vector, which is written as the new levels.json after the stage files.
 */
#include "app/tools/generate_plan.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include "app/tools/format_text.h"
#include "app/tools/tool_output.h"
#include "game/puzzle/stage_file.h"
#include "game/puzzle/stage_generator.h"
#include "game/puzzle/stage_targets.h"
#include "game/util/json_field.h"

namespace zorvik {

namespace {

// levels[l][s] holds the targets of one stage; the level's number in the game's list is firstLevel
// + l.
struct Plan {
    int firstLevel = 1;
    std::vector<std::vector<StageTargets>> levels;
};

bool ReadJson(const JsonField& field, Plan& out) {
    if (!field.ExpectObject({"firstLevel", "levels"}) || !field.Read("firstLevel", out.firstLevel))
        return false;
    if (out.firstLevel < 1) {
        field.Member("firstLevel").Error("must be 1 or more");
        return false;
    }
    const JsonField levels = field.Member("levels");
    if (!levels.ExpectArray()) return false;
    bool ok = true;
    for (std::size_t i = 0; i < levels.Size(); ++i) {
        const JsonField level = levels.Element(i);
        std::vector<StageTargets> stages;
        // `ok` stands last so that the later levels are still read after a fault, and one run
        // reports the faults of them all.
        ok = level.ExpectObject({"stages"}) && level.Read("stages", stages) && ok;
        // Tested only while all is well, so a level whose stages could not be read does not get
        // this message too.
        if (ok && stages.empty()) {
            level.Member("stages").Error("a level needs at least one stage");
            ok = false;
        }
        // Pushed even when faulty, which keeps the index equal to the position in the plan.
        out.levels.push_back(std::move(stages));
    }
    return ok;
}

// The stage names of the levels before the plan's first, as levels.json lists them.
std::optional<std::vector<std::vector<std::string>>> LevelsBefore(const std::filesystem::path& list,
                                                                  int count, std::ostream& err) {
    ContentErrors problems;
    const std::optional<nlohmann::json> root = LoadJsonFile(list.string(), problems);
    std::vector<std::vector<std::string>> kept;
    if (root) {
        const JsonField levels = JsonField(*root, list.string(), problems).Member("levels");
        // ExpectArray comes first in the condition, so a list of the wrong kind is reported even
        // when no level is to be kept. A plan starting at level 41 keeps 40 levels; entries after
        // those are left out and the plan's take their place.
        for (std::size_t i = 0; levels.ExpectArray() && int(i) < count; ++i) {
            std::vector<std::string> names;
            // A shorter list would leave a gap in the numbering: with 30 levels in the file and a
            // plan starting at 41, this stops at i = 30.
            if (i >= levels.Size()) {
                levels.Error("lists " + std::to_string(levels.Size()) +
                             " levels; the plan starts after level " + std::to_string(count));
                break;
            }
            if (!levels.Element(i).Read("stages", names)) break;
            kept.push_back(std::move(names));
        }
    }
    // The breaks above only leave the loop; the recorded errors decide here whether the names are
    // usable.
    if (problems.HasErrors()) {
        PrintErrors(problems, err);
        return std::nullopt;
    }
    return kept;
}

// Writes one level on each line, such as {"stages": ["l41_1", "l41_2"]}, with a comma after all
// but the last.
std::string LevelsJson(const std::vector<std::vector<std::string>>& levels) {
    std::string text = "{\n  \"levels\": [\n";
    for (std::size_t l = 0; l < levels.size(); ++l) {
        text += "    {\"stages\": [";
        for (std::size_t s = 0; s < levels[l].size(); ++s)
            text += (s ? ", \"" : "\"") + levels[l][s] + "\"";
        text += l + 1 < levels.size() ? "]},\n" : "]}\n";
    }
    return text + "  ]\n}\n";
}

std::string StageName(int level, std::size_t stage, std::size_t stages) {
    // Two digits are the least, not the most: level 7 gives l07 and level 123 gives l123. With two
    // stages, level 41 gives l41_1 and l41_2, counted from 1.
    const std::string number = Format("%02d", level);
    return "l" + number + (stages > 1 ? "_" + std::to_string(stage + 1) : "");
}

}  // namespace

int RunPlan(const std::string& planFile, const std::string& into, std::ostream& out,
            std::ostream& err) {
    ContentErrors problems;
    const std::optional<Plan> plan =
        LoadContentFile(planFile, problems, planFile,
                        [](const nlohmann::json& root, const std::string& file,
                           ContentErrors& errors) -> std::optional<Plan> {
                            Plan read;
                            if (!JsonField(root, file, errors).Read(read)) return std::nullopt;
                            return read;
                        });
    if (!plan) {
        PrintErrors(problems, err);
        return 2;
    }
    const std::filesystem::path dir(into);
    auto levels = LevelsBefore(dir / "levels.json", plan->firstLevel - 1, err);
    if (!levels) return 2;

    const auto started = std::chrono::steady_clock::now();
    // Finished stages wait here until the whole plan is made.
    std::vector<std::pair<std::string, std::string>> files;  // name, text
    int tried = 0;
    bool ok = true;
    for (std::size_t l = 0; l < plan->levels.size(); ++l) {
        const int number = plan->firstLevel + int(l);
        const std::vector<StageTargets>& stages = plan->levels[l];
        std::vector<std::string> names;
        std::string rates;
        for (std::size_t s = 0; s < stages.size(); ++s) {
            const std::string name = StageName(number, s, stages.size());
            const StageGenerator::Result result = StageGenerator::Generate(stages[s]);
            tried += result.tried;
            if (!result.Ok()) {
                err << "error: " << planFile << ": levels[" << l << "].stages[" << s << "] ("
                    << name << "): " << result.problem << "\n";
                // The loop goes on after a failure, so one run names every stage whose targets
                // need changing.
                ok = false;
                continue;
            }
            rates += Format(" %s %.1f %%", name.c_str(), result.WinRate() * 100.0);
            files.emplace_back(name, StageFile::Write(*result.stage));
            names.push_back(name);
        }
        out << "level " << number << ":" << rates << "\n";
        // After a failure this entry lacks a name, but then `levels` is never written.
        levels->push_back(std::move(names));
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    out << Format("%d stages made; %d deals tried in %.1f s\n", int(files.size()), tried, seconds);
    // Exit status 1 means a stage or a write failed; 2, above, means the plan or the old list
    // could not be used.
    if (!ok) {
        err << "nothing written: every stage of the plan must be made first\n";
        return 1;
    }
    std::filesystem::create_directories(dir / "levels");
    // Stage files go first and the list last. If a stage cannot be written, levels.json still
    // holds the old list and names none of the new files on its account.
    for (const auto& [name, text] : files)
        if (!WriteTextFile(dir / "levels" / (name + ".json"), text, err)) return 1;
    return WriteTextFile(dir / "levels.json", LevelsJson(*levels), err) ? 0 : 1;
}

}  // namespace zorvik
