#pragma once
// What the tools write: a content reader's errors, one a line, and files they make.

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "game/util/content_errors.h"

namespace zorvik {

inline void PrintErrors(const ContentErrors& problems, std::ostream& err) {
    for (const auto& e : problems.Errors()) err << "error: " << e.ToString() << "\n";
}

// Writes `text` to `path` as it stands; false, saying so on `err`, when it cannot be written.
inline bool WriteTextFile(const std::filesystem::path& path, const std::string& text,
                          std::ostream& err) {
    std::ofstream file(path, std::ios::binary);
    file << text;
    file.close();
    if (!file) err << "error: " << path.string() << ": cannot be written\n";
    return bool(file);
}

}  // namespace zorvik
