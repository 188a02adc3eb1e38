#pragma once
// What the GL context runs on, read once when the renderer starts: a software rasteriser (Mesa's
// llvmpipe or softpipe, SwiftShader) shades every pixel on the CPU, and the game picks its
// cheapest look there unless the player chose otherwise.

#include <string>

namespace zorvik {

class GpuInfo {
public:
    // Reads the current context's renderer name (the renderer calls it).
    static void Detect();
    // Tests and tools say what to pretend.
    static void Set(std::string rendererName);
    static const std::string& RendererName() { return _name; }
    static bool IsSoftware() { return IsSoftwareName(_name); }
    static bool IsSoftwareName(const std::string& rendererName);

private:
    static inline std::string _name;
};

}  // namespace zorvik
