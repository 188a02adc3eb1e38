#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/core/log.h"

// Sanitizer reports name the whole path to the fault.
extern "C" const char* __ubsan_default_options();
extern "C" const char* __ubsan_default_options() {
    return "print_stacktrace=1";
}

int main(int argc, char** argv) {
    // What every test may rely on, whether run by ctest or by hand; a caller's own values win.
    setenv("ZORVIK_BUILD_DIR", ZORVIK_TEST_BUILD_DIR, 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Each build tree keeps its tests' scratch files to itself: trees testing at the same time on
    // one machine (worktrees, a fresh clone) would otherwise meet in the same folders of /tmp.
    const std::string scratch = std::string(ZORVIK_TEST_BUILD_DIR) + "/test-tmp";
    std::error_code failed;
    std::filesystem::create_directories(scratch, failed);
    if (!failed) setenv("TMPDIR", scratch.c_str(), 1);
    testing::InitGoogleTest(&argc, argv);
    // Tests that expect a message capture it; the rest keep the output readable.
    zorvik::Log::SetMinimumLevel(zorvik::LogLevel::Warning);
    return RUN_ALL_TESTS();
}
