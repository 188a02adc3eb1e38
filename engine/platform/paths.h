#pragma once
// Where the game finds its authored content and the files the build generates (the icon atlas).

#include <string>

namespace zorvik {

class Paths {
public:
    // The content/ folder: $ZORVIK_CONTENT_DIR, else the source tree's content/ the build came
    // from, else ./content.
    static std::string ContentDirectory();
    // content/<relative>.
    static std::string Content(const std::string& relative);
    // The build tree that holds generated assets: $ZORVIK_BUILD_DIR, else the folder above the
    // running program's bin/.
    static std::string BuildDirectory();
    // Overrides for tests and tools (empty restores the default).
    static void SetContentDirectory(const std::string& directory);
    static void SetBuildDirectory(const std::string& directory);
};

}  // namespace zorvik
