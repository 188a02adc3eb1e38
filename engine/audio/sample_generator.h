#pragma once
// Something that makes a clip's frames in order, a few at a time, so that a long clip can be
// played while it is made and never has to be held whole.

namespace zorvik {

class SampleGenerator {
public:
    virtual ~SampleGenerator() = default;
    // Writes up to `frames` of the next interleaved float frames to `out` and returns how many it
    // wrote. It does a bounded amount of work per call: 0 means it spent this call preparing and
    // should be asked again. The caller never asks beyond the clip's length.
    virtual int Generate(float* out, int frames) = 0;
    // Back to frame 0, keeping whatever it worked out once and for all.
    virtual void Rewind() = 0;
};

}  // namespace zorvik
