#pragma once
// One sounding note of the synthesiser. The score renderer makes a voice when its note starts and
// asks it for blocks of samples until it says it is done.

#include <cstdint>

namespace zorvik::synth {

// What a voice is asked to play.
struct NoteSpec {
    float hz = 440;
    float velocity = 1;  // 0..1
    double gate = 0.25;  // seconds the note is held; instruments that ring decide what it means
    float pan = 0;       // -1 left .. +1 right
    std::uint32_t seed = 1;
};

class SynthVoice {
public:
    virtual ~SynthVoice() = default;
    // Adds the next `frames` samples to `left` and `right`. Returns false once the voice has
    // fallen silent for good (what it added in this call still counts).
    virtual bool Render(float* left, float* right, int frames) = 0;
};

// A voice that makes one channel and is panned into two.
class MonoVoice : public SynthVoice {
public:
    explicit MonoVoice(float pan);
    bool Render(float* left, float* right, int frames) final;

protected:
    // Writes (not adds) `frames` samples to `out`; false once silent for good.
    virtual bool RenderMono(float* out, int frames) = 0;

private:
    float _left, _right;
};

}  // namespace zorvik::synth
