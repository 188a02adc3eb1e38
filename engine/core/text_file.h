#pragma once
// Reading a file that people write, whole. A folder where the file should be, or a file that
// cannot be read, is told as such: read as it stands it would be an empty document, and so a
// misleading "not valid JSON at line 1, column 1".

#include <optional>
#include <string>

namespace zorvik {

// The file's bytes, or nothing with `problem` set ("is a folder, not a file", "cannot be read").
std::optional<std::string> ReadTextFile(const std::string& path, std::string& problem);

}  // namespace zorvik
