#include "engine/core/text_file.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace zorvik {

std::optional<std::string> ReadTextFile(const std::string& path, std::string& problem) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        problem = "is a folder, not a file";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        problem = "cannot be read";
        return std::nullopt;
    }
    // Read by blocks: a failing read sets the stream's bad bit here, where a reading iterator
    // would throw.
    std::string text;
    // Room for all of it at once: growing by doubling would hold up to twice the file for as
    // long as the text lives.
    const auto size = std::filesystem::file_size(path, ec);
    if (!ec) text.reserve(std::size_t(size));
    char block[16384];
    do {
        in.read(block, sizeof block);
        text.append(block, std::size_t(in.gcount()));
    } while (in);
    if (in.bad()) {
        problem = "cannot be read";
        return std::nullopt;
    }
    return text;
}

}  // namespace zorvik
