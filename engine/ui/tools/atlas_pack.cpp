// zorvik-atlas-pack: packs the rasterised UI art into one atlas texture and its index.
//
//     zorvik-atlas-pack OUT_DIR ART.svg...
//
// For every SVG it reads OUT_DIR/png/<name>.png (made by rsvg-convert) and the nine-slice border
// the SVG names in its data-border attribute ("left bottom right top", pixels), then writes
// OUT_DIR/ui_atlas.png, OUT_DIR/ui_atlas.json and OUT_DIR/ui_atlas.mips (the premultiplied mip
// levels the game loads, see atlas_mips.h). Exit status 0 on success, 2 with the reason on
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
    int x = 0, y = 0;
};

bool Fail(const std::string& message) {
    std::fprintf(stderr, "zorvik-atlas-pack: %s\n", message.c_str());
    return false;
}

bool ReadBorder(const fs::path& svg, std::array<float, 4>& border) {
    std::ifstream file(svg);
    if (!file) return Fail(svg.string() + ": cannot be read");
    std::ostringstream text;
    text << file.rdbuf();
    const std::string content = text.str();
    const std::regex attribute("data-border=\"([^\"]*)\"");
    std::smatch match;
    if (!std::regex_search(content, match, attribute)) return true;
    std::istringstream values(match[1].str());
    for (float& b : border)
        if (!(values >> b) || b < 0)
            return Fail(svg.string() +
                        ": data-border needs four numbers 0 or more: left bottom right top");
    return true;
}

bool Load(const fs::path& svg, const fs::path& pngDir, Picture& picture) {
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
    if (!ReadBorder(svg, picture.border)) return false;
    if (picture.border[0] + picture.border[2] > float(picture.width) ||
        picture.border[1] + picture.border[3] > float(picture.height))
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
    if (argc < 3) {
        std::fputs("usage: zorvik-atlas-pack OUT_DIR ART.svg...\n", stderr);
        return 2;
    }
    const fs::path out = argv[1];
    std::vector<Picture> pictures;
    for (int i = 2; i < argc; ++i) {
        Picture picture;
        if (!Load(argv[i], out / "png", picture)) return 2;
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
