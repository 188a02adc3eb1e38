// zorvik-atlas-pack: packs the rasterised UI art into one atlas texture and its index.
//
//     zorvik-atlas-pack [--one-scale] OUT_DIR ART.svg...
//
// For every SVG it reads OUT_DIR/png/<name>.png (made by rsvg-convert) and the nine-slice border
// the SVG names in its data-border attribute ("left bottom right top", pixels), then writes
// OUT_DIR/ui_atlas.png, OUT_DIR/ui_atlas.json and OUT_DIR/ui_atlas.mips (the premultiplied mip
// levels the game loads, see atlas_mips.h). An SVG with data-scale="2" was rasterised at twice
// its size (art drawn larger than it is made): its border stays in the SVG's units and the index
// says its scale; --one-scale packs every picture at its SVG size (the browser build, which sends
// its atlas whole and gains nothing from finer art). Exit status 0 on success, 2 with the reason on
// stderr when an input is missing or broken.

#include <stb_image.h>
#include <stb_image_write.h>
#include <stb_rect_pack.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/ui/atlas_mips.h"

namespace {

namespace fs = std::filesystem;

constexpr int kPadding = 4;  // pixels between pictures, half of them filled with edge copies
constexpr int kExtrude = 2;

struct Picture {
    std::string name;
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    std::array<float, 4> border{0, 0, 0, 0};
    int scale = 1;
    int svgWidth = 0, svgHeight = 0;  // the root element's, 0 when it names none
    int x = 0, y = 0;
};

bool Fail(const std::string& message) {
    std::fprintf(stderr, "zorvik-atlas-pack: %s\n", message.c_str());
    return false;
}

bool ReadAttributes(const fs::path& svg, Picture& picture) {
    std::ifstream file(svg);
    if (!file) return Fail(svg.string() + ": cannot be read");
    std::ostringstream text;
    text << file.rdbuf();
    const std::string content = text.str();
    std::smatch match;
    if (std::regex_search(content, match, std::regex("data-scale=\"([^\"]*)\""))) {
        const std::string value = match[1].str();
        if (value != "1" && value != "2" && value != "4")
            return Fail(svg.string() + ": data-scale must be 1, 2 or 4");
        picture.scale = std::stoi(value);
    }
    if (std::regex_search(content, match, std::regex("<svg[^>]*>"))) {
        const std::string root = match[0].str();
        std::smatch size;
        if (std::regex_search(root, size, std::regex("\\swidth=\"([0-9]+)\"")))
            picture.svgWidth = std::stoi(size[1].str());
        if (std::regex_search(root, size, std::regex("\\sheight=\"([0-9]+)\"")))
            picture.svgHeight = std::stoi(size[1].str());
    }
    const std::regex attribute("data-border=\"([^\"]*)\"");
    if (!std::regex_search(content, match, attribute)) return true;
    std::istringstream values(match[1].str());
    for (float& b : picture.border)
        if (!(values >> b) || b < 0)
            return Fail(svg.string() +
                        ": data-border needs four numbers 0 or more: left bottom right top");
    return true;
}

bool Load(const fs::path& svg, const fs::path& pngDir, bool oneScale, Picture& picture) {
    picture.name = svg.stem().string();
    const fs::path png = pngDir / (picture.name + ".png");
    int channels = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> pixels(
        stbi_load(png.string().c_str(), &picture.width, &picture.height, &channels, 4),
        stbi_image_free);
    if (!pixels)
        return Fail(png.string() + ": " +
                    (stbi_failure_reason() ? stbi_failure_reason() : "unreadable"));
    picture.rgba.assign(
        pixels.get(), pixels.get() + std::size_t(picture.width) * std::size_t(picture.height) * 4);
    if (!ReadAttributes(svg, picture)) return false;
    if (oneScale) picture.scale = 1;
    if ((picture.svgWidth > 0 && picture.width != picture.svgWidth * picture.scale) ||
        (picture.svgHeight > 0 && picture.height != picture.svgHeight * picture.scale))
        return Fail(png.string() + ": " + std::to_string(picture.width) + " x " +
                    std::to_string(picture.height) + ", not the SVG's size times its scale (" +
                    std::to_string(picture.scale) + ")");
    const float scale = float(picture.scale);
    if ((picture.border[0] + picture.border[2]) * scale > float(picture.width) ||
        (picture.border[1] + picture.border[3]) * scale > float(picture.height))
        return Fail(svg.string() + ": data-border is wider than the picture");
    return true;
}

// Tries atlas sizes from 512 x 512 up until everything fits, then cuts off the rows left empty.
bool Pack(std::vector<Picture>& pictures, int& width, int& height) {
    for (int size = 512; size <= 8192; size *= 2) {
        for (int h : {size / 2, size}) {
            if (h < 256) continue;
            std::vector<stbrp_rect> rects(pictures.size());
            for (std::size_t i = 0; i < pictures.size(); ++i) {
                rects[i].id = int(i);
                rects[i].w = pictures[i].width + kPadding * 2;
                rects[i].h = pictures[i].height + kPadding * 2;
            }
            std::vector<stbrp_node> nodes(static_cast<std::size_t>(size));
            stbrp_context context;
            stbrp_init_target(&context, size, h, nodes.data(), int(nodes.size()));
            if (!stbrp_pack_rects(&context, rects.data(), int(rects.size()))) continue;
            int used = 0;
            for (const stbrp_rect& r : rects) {
                pictures[std::size_t(r.id)].x = r.x + kPadding;
                pictures[std::size_t(r.id)].y = r.y + kPadding;
                used = std::max(used, r.y + r.h);
            }
            // Rows below the lowest picture would be memory and upload time for nothing; a
            // multiple of 64 keeps the first mip levels exact halves.
            width = size;
            height = std::min(h, (used + 63) / 64 * 64);
            return true;
        }
    }
    return Fail("the art does not fit an 8192 x 8192 atlas");
}

void Blit(const Picture& p, std::vector<unsigned char>& atlas, int atlasWidth) {
    // Edge pixels are repeated into the padding so filtering at a sprite's edge never reads a
    // neighbour.
    for (int y = -kExtrude; y < p.height + kExtrude; ++y) {
        for (int x = -kExtrude; x < p.width + kExtrude; ++x) {
            const int sx = std::clamp(x, 0, p.width - 1), sy = std::clamp(y, 0, p.height - 1);
            const unsigned char* from =
                &p.rgba[(std::size_t(sy) * std::size_t(p.width) + std::size_t(sx)) * 4];
            unsigned char* to =
                &atlas[(std::size_t(p.y + y) * std::size_t(atlasWidth) + std::size_t(p.x + x)) * 4];
            std::copy(from, from + 4, to);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    const bool oneScale = argc > 1 && std::string(argv[1]) == "--one-scale";
    const int first = oneScale ? 2 : 1;
    if (argc < first + 2) {
        std::fputs("usage: zorvik-atlas-pack [--one-scale] OUT_DIR ART.svg...\n", stderr);
        return 2;
    }
    const fs::path out = argv[first];
    std::vector<Picture> pictures;
    for (int i = first + 1; i < argc; ++i) {
        Picture picture;
        if (!Load(argv[i], out / "png", oneScale, picture)) return 2;
        pictures.push_back(std::move(picture));
    }
    // Tall pictures first packs tighter.
    std::sort(pictures.begin(), pictures.end(), [](const Picture& a, const Picture& b) {
        return a.height != b.height ? a.height > b.height : a.name < b.name;
    });
    int width = 0, height = 0;
    if (!Pack(pictures, width, height)) return 2;
    std::vector<unsigned char> atlas(std::size_t(width) * std::size_t(height) * 4, 0);
    nlohmann::json index;
    index["width"] = width;
    index["height"] = height;
    index["sprites"] = nlohmann::json::object();
    for (const Picture& p : pictures) {
        Blit(p, atlas, width);
        nlohmann::json entry{{"x", p.x}, {"y", p.y}, {"w", p.width}, {"h", p.height}};
        if (p.scale != 1) entry["scale"] = p.scale;
        if (p.border != std::array<float, 4>{0, 0, 0, 0})
            entry["border"] = {p.border[0], p.border[1], p.border[2], p.border[3]};
        index["sprites"][p.name] = entry;
    }
    const std::string png = (out / "ui_atlas.png").string();
    if (!stbi_write_png(png.c_str(), width, height, 4, atlas.data(), width * 4)) {
        Fail(png + ": cannot be written");
        return 2;
    }
    // What the game loads: premultiplied, with every mip level made here.
    zorvik::atlas_mips::Pixels top = atlas;
    zorvik::atlas_mips::Premultiply(top);
    std::string error;
    if (!zorvik::atlas_mips::Write((out / "ui_atlas.mips").string(), width, height, top,
                                   zorvik::atlas_mips::Chain(width, height, top), &error)) {
        Fail(error);
        return 2;
    }
    std::ofstream json(out / "ui_atlas.json");
    json << index.dump(1) << "\n";
    if (!json) {
        Fail((out / "ui_atlas.json").string() + ": cannot be written");
        return 2;
    }
    return 0;
}
