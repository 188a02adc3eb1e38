#pragma once
// Writing a whole file so that a crash or a full disk half-way never leaves half of it: the text
// goes to a temporary file beside the target, reaches the disk, and then takes the target's name
// in one step. Readers see the old file or the new one, nothing in between.

#include <filesystem>
#include <string>
#include <string_view>

namespace zorvik {

// Empty on success; otherwise why the file could not be written (the old file is left as it was).
std::string WriteFileAtomically(const std::filesystem::path& file, std::string_view text);

}  // namespace zorvik
