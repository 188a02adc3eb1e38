/*
 * Records each pulse, then hands it with its rumble pattern to the backend if one is set. The
 * record, the counts and the backend share one static Data.
 */
#include "engine/services/haptics_service.h"

#include "engine/core/time.h"

namespace zorvik {

HapticsService::Data& HapticsService::State() {
    static Data data;
    return data;
}

HapticsService::Pattern HapticsService::PatternOf(HapticType type) {
    switch (type) {
        case HapticType::Selection:
            return {0.0f, 0.25f, 20};
        case HapticType::Success:
            return {0.35f, 0.6f, 120};
        case HapticType::Warning:
            return {0.5f, 0.4f, 150};
        case HapticType::Failure:
            return {0.8f, 0.5f, 250};
        case HapticType::LightImpact:
            return {0.15f, 0.35f, 30};
        case HapticType::MediumImpact:
            return {0.4f, 0.5f, 45};
        case HapticType::HeavyImpact:
            return {0.85f, 0.7f, 60};
    }
    return {};
}

void HapticsService::Play(HapticType type) {
    const int index = int(type);
    // The number indexes the seven counts, so a value cast from outside 0 to 6 is dropped before
    // anything is recorded.
    if (index < 0 || index > 6) return;
    Data& data = State();
    // Dropping the oldest first holds the record at 64, while the counts run on: after 70 pulses
    // TotalCount gives 70.
    if (data.recent.size() >= kRecordLength) data.recent.erase(data.recent.begin());
    data.recent.push_back({type, Time::RealTime()});
    ++data.counts[std::size_t(index)];
    if (data.backend) data.backend(type, PatternOf(type));
}

int HapticsService::TotalCount() {
    int total = 0;
    for (int count : State().counts) total += count;
    return total;
}

// The backend stays set.
void HapticsService::Clear() {
    State().recent.clear();
    State().counts = {};
}

}  // namespace zorvik
