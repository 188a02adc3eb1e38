#include "tests/engine/render/gl_fixture.h"

#include <algorithm>

#include "engine/core/redraw.h"

// The GL driver and the window system keep allocations until the process ends; they are not ours.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri\nleak:libgallium\nleak:libEGL_mesa\nleak:libLLVM\nleak:libSDL2\n"
           "leak:libdrm\nleak:libglapi\nleak:libGLdispatch\n"
           // What the dynamic loader keeps for the driver's libraries, seen only through the
           // thread-local storage the check leaves out (below).
           "leak:_dl_map_object_deps\nleak:add_to_global_resize\nleak:_dlerror_run\n"
           "leak:dl_exception_create\n";
}

// The leak check at exit walks every thread's dynamic TLS, and the GL driver's (loaded with
// dlopen) can hand it a bogus range that crashes the check itself, depending only on memory
// layout. Nothing of ours is held from thread-local storage alone, so it is left out of the walk.
extern "C" const char* __lsan_default_options();
extern "C" const char* __lsan_default_options() {
    return "use_tls=0";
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

namespace {

// Holds every frame from drawing but each `every`th. It goes with its scene, and so does the
// fixture's note of which scene is thinned.
class HeldFrames final : public SceneSystem {
public:
    HeldFrames(int every, Scene*& thinned) : _every(std::max(1, every)), _thinned(thinned) {}
    ~HeldFrames() override { _thinned = nullptr; }
    void OnFramePhase(FramePhase phase) override {
        if (phase == FramePhase::Input && ++_frame % _every != 0) Redraw::HoldNextFrame();
    }

private:
    int _every;
    Scene*& _thinned;
    long long _frame = 0;
};

}  // namespace

void GlTest::DrawEvery(Scene& scene, int every) {
    scene.AddSystem(std::make_unique<HeldFrames>(every, _thinned));
    _thinned = &scene;
}

}  // namespace zorvik::testing
