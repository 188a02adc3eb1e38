// zorvik-glyph-bake: bakes the UI font's glyphs for every character the game's content uses, so
// that no text bakes its glyphs while the game plays.
//
//     zorvik-glyph-bake OUT_FILE CONTENT_DIR
//
// The characters are those of every text in CONTENT_DIR's JSON files (the phrase tables of every
// language, names, labels) and printable ASCII (numbers and made-up text). The faces are the
// game's own choice (content/fonts.json, else the built-in list), as found on this machine. Exit
// status 0 on success, 2 with the reason on stderr.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/paths.h"
#include "engine/ui/font.h"
#include "engine/ui/utf8.h"

namespace {

namespace fs = std::filesystem;

void Collect(const nlohmann::json& value, std::set<char32_t>& out) {
    if (value.is_string()) {
        for (const auto& c : zorvik::utf8::Decode(value.get<std::string>())) out.insert(c.value);
    } else if (value.is_structured()) {
        for (const auto& [key, item] : value.items()) {
            for (const auto& c : zorvik::utf8::Decode(key)) out.insert(c.value);
            Collect(item, out);
        }
    }
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "zorvik-glyph-bake: %s\n", message.c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: zorvik-glyph-bake OUT_FILE CONTENT_DIR\n", stderr);
        return 2;
    }
    const std::string out = argv[1];
    const fs::path content = argv[2];
    if (!fs::is_directory(content)) return Fail(content.string() + ": not a folder");
    zorvik::Paths::SetContentDirectory(content.string());

    std::set<char32_t> characters;
    for (char32_t c = 32; c < 127; ++c) characters.insert(c);
    for (const auto& entry : fs::recursive_directory_iterator(content)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        std::ifstream file(entry.path());
        std::ostringstream text;
        text << file.rdbuf();
        const nlohmann::json json = nlohmann::json::parse(text.str(), nullptr, false);
        // A broken file is the content checks' to report; its characters simply bake later.
        if (!json.is_discarded()) Collect(json, characters);
    }

    zorvik::Font font;
    font.AddDefaultFaces();
    if (!font.IsLoaded()) return Fail("no font face found on this machine");
    for (char32_t c : characters)
        if (c >= 32 && c != 0x7f) font.GetGlyph(c);
    std::string error;
    if (!font.SaveBaked(out, &error)) return Fail(error);
    return 0;
}
