/*
 * Resolves the content and build folders afresh on each call, taking the first source that
 * applies: an override set in the program, an environment variable, then a location derived from
 * the build or the running program. The last resort is a relative path, which depends on the
 * working directory.
 */
#include "engine/platform/paths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace zorvik {

namespace {

std::string& ContentOverride() {
    // A local static is built on first use, so it is ready even if called during static
    // initialization.
    static std::string value;
    return value;
}

std::string& BuildOverride() {
    static std::string value;
    return value;
}

bool IsDirectory(const std::string& path) {
    std::error_code error;
    // The error_code form reports failure as false instead of throwing.
    return !path.empty() && std::filesystem::is_directory(path, error);
}

std::string ExecutableDirectory() {
    std::error_code error;
    // This link exists on Linux; where it cannot be read the result is empty and BuildDirectory
    // falls back.
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : exe.parent_path().string();
}

}  // namespace

std::string Paths::ContentDirectory() {
    // An override is returned without checking that the folder exists, unlike the environment
    // variable.
    if (!ContentOverride().empty()) return ContentOverride();
    if (const char* env = std::getenv("ZORVIK_CONTENT_DIR"); env && IsDirectory(env)) return env;
#ifdef ZORVIK_SOURCE_DIR
    if (IsDirectory(ZORVIK_SOURCE_DIR "/content")) return ZORVIK_SOURCE_DIR "/content";
#endif
    return "content";
}

std::string Paths::Content(const std::string& relative) { return ContentDirectory() + "/" + relative; }

std::string Paths::BuildDirectory() {
    if (!BuildOverride().empty()) return BuildOverride();
    if (const char* env = std::getenv("ZORVIK_BUILD_DIR"); env && IsDirectory(env)) return env;
    const std::string exe = ExecutableDirectory();
    // A program at /game/build/bin/app has the directory /game/build/bin, whose parent /game/build
    // is returned.
    if (!exe.empty()) return std::filesystem::path(exe).parent_path().string();
    return ".";
}

void Paths::SetContentDirectory(const std::string& directory) { ContentOverride() = directory; }
void Paths::SetBuildDirectory(const std::string& directory) { BuildOverride() = directory; }

}  // namespace zorvik
