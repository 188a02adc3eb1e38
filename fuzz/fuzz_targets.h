#pragma once
// What each fuzz target does with one input, shared by the libFuzzer programs (fuzz/*_fuzzer.cpp)
// and by the ordinary test that replays the seeds and every input that ever failed
// (tests/fuzz). A refused input is a good answer; a fault in the code it reaches ends the process
// (a sanitizer report, an exception no reader caught, or a broken promise said by Expect).

#include <filesystem>
#include <string_view>
#include <vector>

namespace zorvik::fuzz {

// A stage file: read, then written and read again (the same layout must come back), then a
// bounded solve whose answer is checked against the rules.
void Stage(std::string_view text);
// levels.json, naming the stages of the shipped content folder.
void LevelList(std::string_view text);
// A phrase table, then every phrase of it translated with tokens.
void PhraseTable(std::string_view text);
// Every other table (economy, HUD, shell, settings, retention, menu, leaderboard, leagues, sounds,
// music, fonts), each reader handed the same input.
void Tables(std::string_view text);

struct Target {
    const char* name;  // its folder under fuzz/regressions
    void (*run)(std::string_view);
};
const std::vector<Target>& Targets();
// The content files that seed a target: the shipped files of the kind it reads (scripts/fuzz
// picks the same ones).
std::vector<std::filesystem::path> Seeds(const Target& target,
                                         const std::filesystem::path& contentDir);

}  // namespace zorvik::fuzz
