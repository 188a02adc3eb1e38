/*
 * Evaluates a sine by linear interpolation in a table that is filled once, on the first call, and
 * only read afterwards.
 */
#include "engine/audio/synth/synth_math.h"

#include <array>

namespace zorvik::synth {

namespace {

constexpr int kTableSize = 4096;

const std::array<float, kTableSize + 1>& SineTable() {
    static const std::array<float, kTableSize + 1> table = [] {
        std::array<float, kTableSize + 1> values{};
        for (int i = 0; i <= kTableSize; ++i)
            values[std::size_t(i)] = float(std::sin(2.0 * std::numbers::pi * i / kTableSize));
        return values;
    }();
    return table;
}

}  // namespace

float SineTurns(float turns) {
    const auto& table = SineTable();
    float position = (turns - std::floor(turns)) * float(kTableSize);
    // For a tiny negative phase rounding can bring position to 4096; the cap gives index 4095 and
    // frac 1, the last entry.
    const int index = std::min(int(position), kTableSize - 1);
    const float frac = position - float(index);
    const float a = table[std::size_t(index)];
    return a + (table[std::size_t(index) + 1] - a) * frac;
}

}  // namespace zorvik::synth
