#pragma once
// A real GLES3 context on SDL's offscreen driver (no display needed) with the renderer, for tests
// that look at drawn pixels. Tests skip, saying why, only when no context can be made at all.

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "engine/render/frame_capture.h"
#include "engine/render/renderer.h"
#include "engine/ui/held_frame.h"

namespace zorvik::testing {

// One window and context serve every test of the binary and stay until the process ends: the GL
// driver then stays loaded, so the leak checker can tell its own allocations (suppressed in
// gl_fixture.cpp) from ours.
SdlPlatform* SharedPlatform(std::string* error);

class GlTest : public ::testing::Test {
protected:
    void OpenContext(int width = 270, int height = 480) {
        std::string error;
        platform = SharedPlatform(&error);
        if (!platform) GTEST_SKIP() << "no GLES3 context can be made here: " << error;
        platform->SetWindowSize(width, height);
    }

    // The renderer as a system of `scene`, initialised, or a failed assertion.
    Renderer& AddRenderer(Scene& scene) {
        auto owned = std::make_unique<Renderer>();
        Renderer& renderer = *owned;
        std::string error;
        EXPECT_TRUE(renderer.Initialize(&error)) << error;
        scene.AddSystem(std::move(owned));
        return renderer;
    }

    // Tests of the whole game step through seconds of animation to reach the picture they look
    // at, and a software GL driver spends nearly all of such a test drawing frames nobody reads.
    // From now on only every `every`th frame of `scene` is drawn: the others are stepped in full
    // (layout, draw lists, uploads) and held from the screen, as the frame loop's catch-up frames
    // are. ReadFrame and Keep draw the frame they read when that one was held.
    void DrawEvery(Scene& scene, int every = 10);

    // The frame last stepped, as the screen shows it.
    FrameImage ReadFrame() {
        if (_thinned) DrawIfHeld(*_thinned);
        return FrameCapture::ReadScreen();
    }

    // Saves the frame into the build tree for people to look at; returns the image.
    FrameImage Keep(const std::string& name) {
        FrameImage image = ReadFrame();
        const char* build = std::getenv("ZORVIK_BUILD_DIR");
        // Kept in the build tree under ctest; in the temp folder when the binary runs on its own.
        const std::filesystem::path root = build
                                               ? std::filesystem::path(build)
                                               : std::filesystem::temp_directory_path() / "zorvik";
        const std::filesystem::path dir = root / "test-output" / "screenshots";
        std::string error;
        EXPECT_TRUE(FrameCapture::SavePng(image, (dir / (name + ".png")).string(), &error))
            << error;
        return image;
    }

    SdlPlatform* platform = nullptr;

private:
    Scene* _thinned = nullptr;
};

// Distance between colours, 0..~1.7.
inline float ColorDistance(const Rgba& a, const Rgba& b) {
    return glm::length(Vec3{a.r - b.r, a.g - b.g, a.b - b.b});
}

}  // namespace zorvik::testing
