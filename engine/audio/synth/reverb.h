#pragma once
// A stereo room: eight damped combs and four all-passes per side, the two sides slightly apart.
// Deterministic and cheap enough to run over whole music tracks.

#include <array>
#include <vector>

namespace zorvik::synth {

class Reverb {
public:
    // `room` 0..1 sets the length of the tail, `damping` 0..1 how quickly its highs die.
    explicit Reverb(float room = 0.7f, float damping = 0.5f);

    // Adds the reverberated `inLeft`/`inRight` (a send, not the dry signal) to
    // `outLeft`/`outRight`.
    void Process(const float* inLeft, const float* inRight, float* outLeft, float* outRight,
                 int frames);

private:
    struct Comb {
        std::vector<float> line;
        std::size_t index = 0;
        float store = 0;
        float Process(float x, float feedback, float damp);
    };
    struct Allpass {
        std::vector<float> line;
        std::size_t index = 0;
        float Process(float x);
    };
    static constexpr int kCombs = 8;
    static constexpr int kAllpasses = 4;

    std::array<Comb, kCombs> _combsL, _combsR;
    std::array<Allpass, kAllpasses> _allpassL, _allpassR;
    float _feedback, _damp;
};

// A ping-pong echo with a darkening feedback path.
class Echo {
public:
    Echo(double seconds = 0.375, float feedback = 0.3f, float toneHz = 3200.0f);
    void Process(const float* inLeft, const float* inRight, float* outLeft, float* outRight,
                 int frames);

private:
    std::vector<float> _left, _right;
    std::size_t _index = 0;
    float _feedback;
    float _toneA;
    float _toneL = 0, _toneR = 0;
};

}  // namespace zorvik::synth
