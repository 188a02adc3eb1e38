#pragma once
// The haptics layer: one pulse of a kind at a time. Every pulse is recorded (the developer console
// and the tests read the record) and handed to the device's backend, which on the desktop rumbles
// an attached game controller; with no backend a pulse does nothing more.

#include <array>
#include <functional>
#include <vector>

namespace zorvik {

// In this order, 0 to 6.
enum class HapticType {
    Selection,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact
};

class HapticsService {
public:
    // How a kind feels on a rumble motor pair: strengths 0..1 and length.
    struct Pattern {
        float lowFrequency = 0;
        float highFrequency = 0;
        int milliseconds = 0;
    };
    struct Pulse {
        HapticType type;
        double realTime;  // seconds of real time when it was asked for
    };
    using Backend = std::function<void(HapticType type, const Pattern& pattern)>;

    static void Play(HapticType type);
    static Pattern PatternOf(HapticType type);

    // The most recent pulses, oldest first (at most kRecordLength), and how many of each kind
    // were played since the last Clear.
    static const std::vector<Pulse>& Recent() { return State().recent; }
    static int Count(HapticType type) { return State().counts[std::size_t(type)]; }
    static int TotalCount();
    static void Clear();

    static void SetBackend(Backend backend) { State().backend = std::move(backend); }

    static constexpr std::size_t kRecordLength = 64;

private:
    struct Data {
        std::vector<Pulse> recent;
        std::array<int, 7> counts{};
        Backend backend;
    };
    static Data& State();
};

}  // namespace zorvik
