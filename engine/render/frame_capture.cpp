#include "engine/render/frame_capture.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <utility>

#include <stb_image_write.h>

#include "engine/core/screen.h"
#include "engine/render/gl.h"

namespace zorvik {

Rgba FrameImage::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return Rgba::Clear();
    const std::size_t at = (std::size_t(height - 1 - y) * std::size_t(width) + std::size_t(x)) * 4;
    return {rgba[at] / 255.0f, rgba[at + 1] / 255.0f, rgba[at + 2] / 255.0f, rgba[at + 3] / 255.0f};
}

FrameImage FrameCapture::Read(int width, int height) {
    FrameImage image;
    if (width <= 0 || height <= 0) return image;
    image.width = width;
    image.height = height;
    image.rgba.resize(std::size_t(width) * std::size_t(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // GL counts rows from the bottom; files and people count from the top.
    const std::size_t row = std::size_t(width) * 4;
    for (int y = 0; y < height / 2; ++y)
        std::swap_ranges(image.rgba.begin() + std::ptrdiff_t(std::size_t(y) * row),
                         image.rgba.begin() + std::ptrdiff_t(std::size_t(y + 1) * row),
                         image.rgba.begin() + std::ptrdiff_t(std::size_t(height - 1 - y) * row));
    // The screen has no meaningful alpha; a PNG viewer would show holes.
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
}

FrameImage FrameCapture::ReadScreen() {
    return Read(Screen::Width(), Screen::Height());
}

bool FrameCapture::SavePng(const FrameImage& image, const std::string& path, std::string* error) {
    if (image.IsEmpty()) {
        if (error) *error = "nothing was drawn to capture";
        return false;
    }
    std::error_code ignored;
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ignored);
    // The file is made before the encoding starts: a path that cannot be written fails at once,
    // and the file's appearance marks the moment the frame was drawn and read back.
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        if (error) *error = "could not write " + path + ": " + std::strerror(errno);
        return false;
    }
    // Light compression: a screenshot is written once and read by a test or a person, and the
    // default level costs more time than the frame took to draw.
    stbi_write_png_compression_level = 3;
    bool written = true;
    const auto write = [](void* context, void* data, int size) {
        auto* sink = static_cast<std::pair<std::FILE*, bool*>*>(context);
        if (std::fwrite(data, 1, std::size_t(size), sink->first) != std::size_t(size))
            *sink->second = false;
    };
    std::pair<std::FILE*, bool*> sink{file, &written};
    const bool encoded = stbi_write_png_to_func(write, &sink, image.width, image.height, 4,
                                                image.rgba.data(), image.width * 4) != 0;
    const int writeErrno = errno;
    written = std::fclose(file) == 0 && written;
    if (!encoded || !written) {
        std::filesystem::remove(path, ignored);
        if (error)
            *error = "could not write " + path + ": " +
                     (encoded ? std::strerror(writeErrno) : "the image could not be encoded");
        return false;
    }
    return true;
}

bool FrameCapture::SaveScreen(const std::string& path, std::string* error) {
    return SavePng(ReadScreen(), path, error);
}

}  // namespace zorvik
