#include "tests/engine/render/gl_fixture.h"

// The GL driver and the window system keep allocations until the process ends; they are not ours.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri\nleak:libgallium\nleak:libEGL_mesa\nleak:libLLVM\nleak:libSDL2\n"
           "leak:libdrm\nleak:libglapi\nleak:libGLdispatch\n";
}

namespace zorvik::testing {

SdlPlatform* SharedPlatform(std::string* error) {
    static std::string failure;
    static SdlPlatform* shared = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        auto* platform = new SdlPlatform();
        if (!platform->Open({}, &failure)) {
            delete platform;
            return static_cast<SdlPlatform*>(nullptr);
        }
        return platform;
    }();
    if (!shared && error) *error = failure;
    return shared;
}

}  // namespace zorvik::testing
