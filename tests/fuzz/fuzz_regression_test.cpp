// The fuzz targets as ordinary tests: every seed and every input that ever made a target fail is
// replayed through it, under the debug build's sanitizers, so a fault found once stays found. A
// new finding of scripts/fuzz goes into fuzz/regressions/<target>/ with a name saying what it is.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/log.h"
#include "fuzz/fuzz_targets.h"

namespace zorvik::fuzz {
namespace {

namespace fs = std::filesystem;

const fs::path kSource = ZORVIK_SOURCE_DIR;

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<fs::path> Regressions(const Target& target) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(kSource / "fuzz/regressions" / target.name, ec))
        if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

TEST(FuzzRegressionTest, EverySeedAndEveryInputThatOnceFailedPasses) {
    LogCapture quiet;
    for (const Target& target : Targets()) {
        SCOPED_TRACE(target.name);
        const std::vector<fs::path> seeds = Seeds(target, kSource / "content");
        EXPECT_FALSE(seeds.empty()) << "no seeds for " << target.name;
        for (const fs::path& file : seeds) {
            SCOPED_TRACE(file.string());
            target.run(Read(file));
        }
        for (const fs::path& file : Regressions(target)) {
            SCOPED_TRACE(file.string());
            target.run(Read(file));
        }
    }
}

// The inputs that once failed are kept for every target.
TEST(FuzzRegressionTest, EveryTargetKeepsItsFindings) {
    for (const Target& target : Targets()) EXPECT_FALSE(Regressions(target).empty()) << target.name;
}

}  // namespace
}  // namespace zorvik::fuzz
