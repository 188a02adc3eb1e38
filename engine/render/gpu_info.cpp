/*
 * Keeps the GL renderer's name and tells software rasterisers by searching the lowercased name for
 * known fragments, so extra text around "llvmpipe" does not matter.
 */
#include "engine/render/gpu_info.h"

#include <algorithm>
#include <cctype>

#include "engine/render/gl.h"

namespace zorvik {

void GpuInfo::Detect() {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // GL gives null when the query fails; the empty name then counts as hardware.
    Set(name ? name : "");
}

void GpuInfo::Set(std::string rendererName) {
    _name = std::move(rendererName);
}

bool GpuInfo::IsSoftwareName(const std::string& rendererName) {
    std::string lower = rendererName;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    for (const char* software : {"llvmpipe", "softpipe", "swiftshader", "software rasterizer",
                                 "basic render driver", "swrast"})
        if (lower.find(software) != std::string::npos) return true;
    return false;
}

}  // namespace zorvik
