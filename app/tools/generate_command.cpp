/*
 * Reads the words after "generate" into Options and then takes one of two ways: a plan goes to
 * RunPlan, anything else to GenerateStages, which makes one stage for each seed. ParseOptions must
 * finish first, because the defaults for resolution and layers depend on which flags were given.
 * Stage text and report lines are kept on separate streams when the stage itself goes to the
 * output.
 */
#include "app/tools/generate_command.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include "app/tools/format_text.h"
#include "app/tools/generate_plan.h"
#include "app/tools/tool_output.h"
#include "engine/core/float_text.h"
#include "game/puzzle/stage_file.h"
#include "game/puzzle/stage_generator.h"
#include "game/puzzle/stage_targets.h"
#include "game/util/json_field.h"

namespace zorvik {

const char* const kGenerateUsage =
    "       zorvik-levels generate [TARGETS...] [--count K] [--out PATH]\n"
    "                                       make stages the solver proves winnable; the stage\n"
    "                                       goes to PATH (a file, or a folder for several) or\n"
    "                                       to the output. TARGETS: --seed N, --ship Small|Big,\n"
    "                                       --resolution XxYxZ, --layers N, --colours N,\n"
    "                                       --blocks N, --spawners N, --spawner-blocks N,\n"
    "                                       --boxed N, --pairs N, --statics N, --win-rate R,\n"
    "                                       --tolerance R, --targets FILE.json (a targets\n"
    "                                       object, or a generated stage to make again)\n"
    "       zorvik-levels generate --plan PLAN.json --into DIR\n"
    "                                       make every stage of a plan of levels into\n"
    "                                       DIR/levels and list them in DIR/levels.json\n";

namespace {

using Clock = std::chrono::steady_clock;

// The whole text has to be the number: "12a", an empty text, a leading plus sign and a value too
// large for an int are all refused.
bool ReadInt(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    const auto [at, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && at == end;
}

bool ReadResolution(const std::string& text, Int3& out) {
    // For "6x3x8" the separators are at 1 and 3, which cuts out "6", "3" and "8". A fourth part,
    // as in "6x3x8x2", stays in the last piece, and ReadInt refuses it.
    const std::size_t a = text.find('x'), b = text.find('x', a + 1);
    if (a == std::string::npos || b == std::string::npos) return false;
    return ReadInt(text.substr(0, a), out.x) && ReadInt(text.substr(a + 1, b - a - 1), out.y) &&
           ReadInt(text.substr(b + 1), out.z);
}

// A targets object, or the record of a generated stage.
std::optional<StageTargets> LoadTargets(const std::string& file, std::ostream& err) {
    ContentErrors problems;
    const std::optional<nlohmann::json> root = LoadJsonFile(file, problems);
    StageTargets targets;
    if (root) {
        const JsonField field(*root, file, problems);
        // The key "gridBlocks" tells a stage from a plain targets object. A stage holds its
        // targets under "generator"; a targets object is read from its root.
        const bool stage = root->is_object() && root->contains("gridBlocks");
        if (stage && !root->contains("generator"))
            field.Error("is a stage the generator did not make: it holds no targets");
        else if ((stage ? field.Member("generator") : field).Read(targets))
            return targets;
    }
    // Every way of failing ends here: a file that did not load, a stage without a record, or
    // targets that did not read.
    PrintErrors(problems, err);
    return std::nullopt;
}

struct Options {
    StageTargets targets;
    int count = 1;
    std::string out;
    std::string plan;
    std::string into;
};

// Fills `options` from the arguments; false (with a message) on anything it cannot read.
bool ParseOptions(const std::vector<std::string>& arguments, Options& options, std::ostream& err) {
    // A reference, so each setter below writes straight into `options`.
    StageTargets& t = options.targets;
    bool layersGiven = false, resolutionGiven = false;
    using Setter = std::function<bool(const std::string&)>;
    // The setters keep references to the fields they fill, so they must not outlive `options`; the
    // table is local to this call.
    const auto count = [](int& field) {
        return Setter([&field](const std::string& v) { return ReadInt(v, field); });
    };
    const auto share = [](double& field) {
        return Setter([&field](const std::string& v) { return float_text::Parse(v, field); });
    };
    const std::vector<std::pair<std::string, Setter>> flags = {
        {"--seed", count(t.seed)},
        {"--ship",
         [&t](const std::string& v) {
             // The ship is changed only when the name is known; otherwise the setter reports
             // failure and the flag is refused below.
             const auto ship = ParseEnum<GridLevelData::ShipType>(v);
             if (ship) t.ship = *ship;
             return ship.has_value();
         }},
        {"--resolution",
         [&](const std::string& v) { return resolutionGiven = ReadResolution(v, t.resolution); }},
        {"--layers", [&](const std::string& v) { return layersGiven = ReadInt(v, t.layers); }},
        {"--colours", count(t.colours)},
        {"--blocks", count(t.blocks)},
        {"--spawners", count(t.spawners)},
        {"--spawner-blocks", count(t.spawnerBlocks)},
        {"--boxed", count(t.boxed)},
        {"--pairs", count(t.pairs)},
        {"--statics", count(t.statics)},
        {"--win-rate", share(t.winRate)},
        {"--tolerance", share(t.tolerance)},
        {"--count", count(options.count)},
        {"--out",
         [&options](const std::string& v) {
             options.out = v;
             return !v.empty();
         }},
        {"--plan",
         [&options](const std::string& v) {
             options.plan = v;
             return !v.empty();
         }},
        {"--into",
         [&options](const std::string& v) {
             options.into = v;
             return !v.empty();
         }},
        {"--targets",
         [&](const std::string& v) {
             const std::optional<StageTargets> loaded = LoadTargets(v, err);
             // Replaces the whole set of targets, so the order on the command line counts: target
             // flags before --targets are lost, those after it change single values of the file.
             // Both marks are set so that the defaults below leave the file's resolution and
             // layers alone.
             if (loaded) t = *loaded, layersGiven = resolutionGiven = true;
             return loaded.has_value();
         }},
    };
    // Every flag takes exactly one value, hence the step of two. A flag given twice keeps its last
    // value.
    for (std::size_t i = 0; i < arguments.size(); i += 2) {
        const auto flag = std::find_if(flags.begin(), flags.end(),
                                       [&](const auto& f) { return f.first == arguments[i]; });
        if (flag == flags.end()) {
            err << "zorvik-levels: generate does not know \"" << arguments[i] << "\"\n";
            return false;
        }
        // The length is tested first, so the setter runs only when there is a value to read. A
        // refused value is quoted in the message: --resolution needs a size such as 6x3x8, not
        // "6x3".
        if (i + 1 >= arguments.size() || !flag->second(arguments[i + 1])) {
            err << "zorvik-levels: " << arguments[i] << " needs "
                << (flag->first == "--resolution" ? "a size such as 6x3x8" : "a value it can read")
                << (i + 1 < arguments.size() ? ", not \"" + arguments[i + 1] + "\"" : "") << "\n";
            return false;
        }
    }
    // Without a resolution the floor follows the ship, 4 by 4 for Small and 6 by 8 for any other,
    // while the height y keeps its default. The comma puts both assignments under the one
    // condition.
    if (!resolutionGiven)
        t.resolution.x = t.ship == GridLevelData::ShipType::Small ? 4 : 6,
        t.resolution.z = t.ship == GridLevelData::ShipType::Small ? 4 : 8;
    // Layers not asked for fill the height: --resolution 6x3x8 alone gives 3 layers.
    if (!layersGiven) t.layers = t.resolution.y;
    if (options.count < 1) {
        err << "zorvik-levels: --count needs at least 1\n";
        return false;
    }
    return true;
}

// The rates fall back to 0 when no time was measured, which avoids a division by zero. Twenty
// deals tried and 5 stages made in 2 s read as 10.0 tried and 2.5 kept a second.
std::string Report(int made, int asked, int tried, double seconds) {
    return Format(
        "%d of %d stages made; %d deals tried in %.2f s: %.1f tried and %.1f kept a second", made,
        asked, tried, seconds, seconds > 0 ? tried / seconds : 0.0,
        seconds > 0 ? made / seconds : 0.0);
}

int GenerateStages(const Options& options, std::ostream& out, std::ostream& err) {
    // Targets that contradict themselves are refused once here, before a folder is created or any
    // seed is tried.
    if (const std::string problem = options.targets.Problem(); !problem.empty()) {
        err << "zorvik-levels: impossible targets: " << problem << "\n";
        return 2;
    }
    // One stage goes into a folder only if the folder already exists; otherwise --out names the
    // file itself. More than one stage needs a folder, so two stages can never run together on the
    // output.
    const bool toFolder =
        options.count > 1 || (!options.out.empty() && std::filesystem::is_directory(options.out));
    if (toFolder && options.out.empty()) {
        err << "zorvik-levels: several stages need --out FOLDER\n";
        return 2;
    }
    // With the stage on the output, the report goes beside it so the stage stays a clean file.
    std::ostream& report = options.out.empty() ? err : out;
    if (toFolder) std::filesystem::create_directories(options.out);
    const auto started = Clock::now();
    int made = 0, tried = 0;
    for (int k = 0; k < options.count; ++k) {
        StageTargets targets = options.targets;
        // Seeds follow one another: --seed 7 --count 3 makes 7, 8 and 9. The other targets stay
        // the same.
        targets.seed = options.targets.seed + k;
        const StageGenerator::Result result = StageGenerator::Generate(targets);
        tried += result.tried;
        // A seed that finds no stage does not stop the later ones, but it leaves `made` short of
        // the count, so the exit status becomes 1.
        if (!result.Ok()) {
            err << "seed " << targets.seed << ": " << result.problem << "\n";
            continue;
        }
        ++made;
        report << Format("seed %d: win rate %.1f %% of %d random games, %d deals tried\n",
                         targets.seed, result.WinRate() * 100.0, 1000, result.tried);
        const std::string text = StageFile::Write(*result.stage);
        if (options.out.empty()) {
            out << text;
        } else {
            // The seed is part of the name in a folder, so the stages of one run get different
            // files: seed 7 goes to gen_7.json.
            const std::filesystem::path path =
                toFolder ? std::filesystem::path(options.out) /
                               ("gen_" + std::to_string(targets.seed) + ".json")
                         : std::filesystem::path(options.out);
            // A failed write ends the run at once, without the closing report; stages written
            // before it stay on disk.
            if (!WriteTextFile(path, text, err)) return 1;
        }
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
    report << Report(made, options.count, tried, seconds) << "\n";
    return made == options.count ? 0 : 1;
}

}  // namespace

int RunGenerate(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    Options options;
    if (!ParseOptions(arguments, options, err)) return 2;
    // ParseOptions refuses empty values for both flags, so an empty string here means the flag was
    // not given. RunPlan receives only the two paths and takes its targets from the plan.
    if (!options.plan.empty() || !options.into.empty()) {
        if (options.plan.empty() || options.into.empty()) {
            err << "zorvik-levels: --plan and --into go together\n";
            return 2;
        }
        return RunPlan(options.plan, options.into, out, err);
    }
    return GenerateStages(options, out, err);
}

}  // namespace zorvik
