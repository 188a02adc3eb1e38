/*
 * Turns the command line into an AppOptions plus one error text. ParseOptions walks the arguments
 * from left to right, lets small readers convert the values, and returns at the first bad one with
 * the error set. Only once every flag is read does it test how they go together and fill in the
 * window size that depends on the editor. Callers must look at the error before using the options,
 * since a failed parse leaves them half filled.
 */
#include "app/options.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <type_traits>

#include "engine/core/float_text.h"

namespace zorvik {

namespace {

template <class Number>
bool ReadNumber(const std::string& text, Number& out) {
    if constexpr (std::is_floating_point_v<Number>) {
        return float_text::Parse(text, out);
    } else {
        if (text.empty()) return false;
        const char* end = text.data() + text.size();
        // from_chars takes no leading space or plus sign, stops at the first character that does
        // not belong, and reports a value too large for the type. Requiring it to stop at the end
        // is what refuses "12x", where it stops at the x with 12 already read.
        auto [at, error] = std::from_chars(text.data(), end, out);
        return error == std::errc() && at == end;
    }
}

// "540x960" splits at index 3 into "540" and "960". A second x, as in "540x960x2", stays in the
// height's text and fails there. Each side may be 64 up to and including 16384.
bool ReadSize(const std::string& text, int& width, int& height) {
    const std::size_t x = text.find('x');
    if (x == std::string::npos) return false;
    return ReadNumber(text.substr(0, x), width) && ReadNumber(text.substr(x + 1), height) &&
           width >= 64 && height >= 64 && width <= 16384 && height <= 16384;
}

// "4x2x4": cells across, layers up, cells deep (the editor holds them to the stage's limits).
bool ReadBox(const std::string& text, Int3& box) {
    const std::size_t first = text.find('x');
    // Without a first x, `first` is npos and is passed on as `second`, so one test covers either x
    // missing. In "4x2x4" they are 1 and 3; a third x would land in the last piece and fail to
    // parse.
    const std::size_t second = first == std::string::npos ? first : text.find('x', first + 1);
    if (second == std::string::npos) return false;
    // Read into a local array first, so a refused text leaves the caller's box as it was.
    int sides[3] = {};
    if (!ReadNumber(text.substr(0, first), sides[0]) ||
        !ReadNumber(text.substr(first + 1, second - first - 1), sides[1]) ||
        !ReadNumber(text.substr(second + 1), sides[2]))
        return false;
    for (int side : sides)
        if (side < 1) return false;
    box = {sides[0], sides[1], sides[2]};
    return true;
}

// Checks what only makes sense together, once every flag is read.
std::string CheckCombinations(const AppOptions& o, bool haveAt) {
    if (haveAt && o.screenshotPath.empty()) return "--at goes with --screenshot FILE";
    if (!o.frameLogPath.empty() && (o.headless || !o.screenshotPath.empty()))
        return "--frame-log times the frames of a window someone plays in";
    if (!o.screenshotPath.empty() && !haveAt && o.quitAfterFrames == 0)
        return "--screenshot needs --at SECONDS or --frames N";
    // Here --at implies a screenshot path, as the first test has returned otherwise.
    if (haveAt && o.quitAfterFrames > 0)
        return "--screenshot takes the frame at --at SECONDS or the last of --frames N, not both";
    // The rest turns on the editor: without it, the flags that only serve it are refused; with it,
    // the flags that ask for another mode are.
    if (o.editorFile.empty()) {
        if (o.editorSize) return "--size goes with --editor FILE";
        if (!o.editorScript.empty()) return "--editor-script goes with --editor FILE";
        return {};
    }
    if (o.autoplayLevels > 0) return "--autoplay plays the game, not the level editor";
    if (o.uiGallery) return "--ui-gallery and --editor are two different screens";
    return {};
}

}  // namespace

// main prints this on stdout for --help, and on stderr below the message for a refused command
// line. The sizes are plain text: 540x960 repeats the defaults in AppOptions and 1280x800 those
// set in ParseOptions, so they must change together.
std::string Usage() {
    return "usage: zorvik [options]\n"
           "  --help              show this help and exit\n"
           "  --headless          run without a window or sound, as fast as the machine goes\n"
           "  --data-dir DIR      keep saves in DIR (default: the user data directory)\n"
           "  --content-dir DIR   read the game's content from DIR (also ZORVIK_CONTENT_DIR)\n"
           "  --seed N            seed the shared random generator (a whole number)\n"
           "  --autoplay N        a bot plays until N levels are finished, prints a JSON summary\n"
           "                      and exits\n"
           "  --screenshot FILE   render, save the frame as PNG to FILE and exit (needs --at,\n"
           "                      or --frames N for the N-th frame the window draws)\n"
           "  --at SECONDS        the game time at which --screenshot is taken\n"
           "  --ui-gallery        show every widget and icon on one screen\n"
           "  --frames N          close the window after N drawn frames (start-up timing)\n"
           "  --frame-log FILE    write when each drawn frame began and was presented\n"
           "                      (steady-clock seconds, one frame a line) to FILE\n"
           "  --window WxH        window size in pixels (default 540x960)\n"
           "  --fullscreen        start in full screen (F11 switches)\n"
           "  --editor FILE       edit the stage FILE in the level editor (default window\n"
           "                      1280x800); FILE is created on the first save with --size\n"
           "  --size XxYxZ        the box of a new stage: cells across, layers up, cells deep\n"
           "                      (1 to 16 each)\n"
           "  --editor-script F   run the editor commands in F first (with --headless, only\n"
           "                      them: see app/editor/editor_script.h)\n";
}

// A repeated flag overwrites its earlier value. --help does not end the walk, and main looks at
// the error first, so a bad flag beside it is reported instead of the help.
ParsedOptions ParseOptions(const std::vector<std::string>& arguments) {
    ParsedOptions parsed;
    AppOptions& o = parsed.options;
    bool haveAt = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& flag = arguments[i];
        auto value = [&](std::string& out) {
            // An argument that starts with two dashes is taken for the next flag, so "--data-dir
            // --headless" reports a missing value instead of using up --headless. One dash passes:
            // "--at -1" is refused later by the range test. An empty argument passes too, which is
            // why several flags check for it themselves.
            if (i + 1 >= arguments.size() || arguments[i + 1].rfind("--", 0) == 0) {
                parsed.error = flag + " needs a value";
                return false;
            }
            // Moves the loop's own index on, so the value is not read as a flag in the next round.
            out = arguments[++i];
            return true;
        };
        std::string text;
        if (flag == "--help" || flag == "-h") {
            o.help = true;
        } else if (flag == "--headless") {
            o.headless = true;
        } else if (flag == "--fullscreen") {
            o.fullscreen = true;
        } else if (flag == "--ui-gallery") {
            o.uiGallery = true;
        } else if (flag == "--data-dir") {
            if (!value(o.dataDir)) return parsed;
            // An empty folder name would quietly mean the player's own save.
            if (o.dataDir.empty())
                return parsed.error = "--data-dir needs a folder, not an empty name", parsed;
        } else if (flag == "--content-dir") {
            if (!value(o.contentDir)) return parsed;
            // Empty means "not given" to ChooseContentFolder, which would go on to
            // ZORVIK_CONTENT_DIR.
            if (o.contentDir.empty())
                return parsed.error = "--content-dir needs a folder, not an empty name", parsed;
        } else if (flag == "--seed") {
            // Unsigned, so "-1" is refused. The optional keeps a seed of 0 apart from no seed.
            std::uint64_t seed = 0;
            if (!value(text)) return parsed;
            if (!ReadNumber(text, seed))
                return parsed.error = "--seed needs a whole number, not '" + text + "'", parsed;
            o.seed = seed;
        } else if (flag == "--autoplay") {
            if (!value(text)) return parsed;
            // 0 is the value for no bot, so it cannot be asked for.
            if (!ReadNumber(text, o.autoplayLevels) || o.autoplayLevels < 1)
                return parsed.error =
                           "--autoplay needs a number of levels of 1 or more, not '" + text + "'",
                       parsed;
        } else if (flag == "--screenshot") {
            if (!value(o.screenshotPath)) return parsed;
        } else if (flag == "--at") {
            if (!value(text)) return parsed;
            // NaN is neither below 0 nor above 3600, so the range test alone would let it through.
            if (!ReadNumber(text, o.screenshotAt) || !std::isfinite(o.screenshotAt) ||
                o.screenshotAt < 0 || o.screenshotAt > 3600)
                return parsed.error = "--at needs seconds between 0 and 3600, not '" + text + "'",
                       parsed;
            // 0 is both a valid time and the default, so only this tells whether --at was given.
            haveAt = true;
        } else if (flag == "--frames") {
            if (!value(text)) return parsed;
            if (!ReadNumber(text, o.quitAfterFrames) || o.quitAfterFrames < 1)
                return parsed.error =
                           "--frames needs a number of frames of 1 or more, not '" + text + "'",
                       parsed;
        } else if (flag == "--frame-log") {
            if (!value(o.frameLogPath)) return parsed;
            if (o.frameLogPath.empty())
                return parsed.error = "--frame-log needs a file, not an empty name", parsed;
        } else if (flag == "--editor") {
            if (!value(o.editorFile)) return parsed;
            if (o.editorFile.empty())
                return parsed.error = "--editor needs a stage file, not an empty name", parsed;
        } else if (flag == "--editor-script") {
            if (!value(o.editorScript)) return parsed;
        } else if (flag == "--size") {
            if (!value(text)) return parsed;
            Int3 box;
            if (!ReadBox(text, box))
                return parsed.error =
                           "--size needs XxYxZ, three whole numbers of 1 or more, not '" + text +
                           "'",
                       parsed;
            o.editorSize = box;
        } else if (flag == "--window") {
            // Keeps the editor from replacing the size, even when the size given equals the
            // default.
            o.windowGiven = true;
            if (!value(text)) return parsed;
            if (!ReadSize(text, o.windowWidth, o.windowHeight))
                return parsed.error =
                           "--window needs WIDTHxHEIGHT between 64 and 16384, not '" + text + "'",
                       parsed;
        } else {
            parsed.error = "unknown option '" + flag + "'";
            return parsed;
        }
    }
    // Done after the loop so that the order of flags makes no difference: --at may come before
    // --screenshot.
    parsed.error = CheckCombinations(o, haveAt);
    // The editor's panel wants a landscape window.
    if (!o.editorFile.empty() && !o.windowGiven) {
        o.windowWidth = 1280;
        o.windowHeight = 800;
    }
    return parsed;
}

}  // namespace zorvik
