#pragma once
// The command line of `zorvik`.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/math.h"

namespace zorvik {

struct AppOptions {
    bool help = false;
    bool headless = false;
    std::optional<std::uint64_t> seed;
    std::string dataDir;         // empty: the platform's user data directory
    std::string contentDir;      // empty: $ZORVIK_CONTENT_DIR, else the content folder found
    int autoplayLevels = 0;      // 0: nobody plays but the user
    std::string screenshotPath;  // with screenshotAt: render, save the frame, exit
    double screenshotAt = 0;
    bool uiGallery = false;
    int quitAfterFrames = 0;   // > 0: the window closes after that many drawn frames
    std::string frameLogPath;  // each drawn frame's start and present times are written here
    int windowWidth = 540;
    int windowHeight = 960;
    bool fullscreen = false;
    bool windowGiven = false;  // --window was on the command line
    // The level editor: the stage file, the box of a new stage, a script of editor commands.
    std::string editorFile;
    std::optional<Int3> editorSize;
    std::string editorScript;
};

struct ParsedOptions {
    AppOptions options;
    std::string error;  // empty when the command line was good
};

ParsedOptions ParseOptions(const std::vector<std::string>& arguments);
std::string Usage();

}  // namespace zorvik
