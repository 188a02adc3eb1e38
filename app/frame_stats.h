#pragma once
// What the developer console's frame panel shows: how long the last frames took on the game's
// thread, and what the last drawn frame cost the GPU side (draw calls, triangles, memory).

#include <array>
#include <cstddef>

namespace zorvik {

class Scene;

class FrameStats {
public:
    static constexpr std::size_t kHistory = 240;

    struct Costs {
        int drawCalls = 0;
        int triangles = 0;
        std::size_t textureBytes = 0;
        std::size_t meshBytes = 0;
        std::size_t audioBytes = 0;  // generated clips held in memory
    };

    // A frame took `milliseconds` of the game's thread.
    void Record(float milliseconds);
    // The recorded times, oldest first from Offset() on (a ring, as ImGui's plot reads it).
    const float* Values() const { return _times.data(); }
    int Count() const { return int(_count); }
    int Offset() const { return int(_next); }
    float Average() const;
    float Worst() const;

    // Read from the scene's renderers and the audio clips now.
    static Costs Measure(Scene& scene);

private:
    std::array<float, kHistory> _times{};
    std::size_t _next = 0;
    std::size_t _count = 0;
};

}  // namespace zorvik
