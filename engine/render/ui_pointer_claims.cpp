/*
 * Holds one shared record of what the UI took: a flag for each event, stamped with its frame, and
 * the ids of held fingers. BeginFrame must come before ClaimEvent, because it sizes the flags and
 * clears old ones. Fingers outlast it, since a hold spans frames.
 */
#include "engine/render/ui_pointer_claims.h"

#include <algorithm>

#include "engine/core/time.h"

namespace zorvik {

UiPointerClaims::State& UiPointerClaims::Current() {
    static State state;
    return state;
}

bool UiPointerClaims::IsEventClaimed(int index) {
    const State& s = Current();
    // Flags left from an earlier frame read as unclaimed, even if BeginFrame has not run since.
    if (s.frame != Time::FrameCount() || index < 0 || index >= int(s.events.size())) return false;
    return s.events[std::size_t(index)];
}

bool UiPointerClaims::IsFingerClaimed(int fingerId) {
    const auto& fingers = Current().fingers;
    return std::find(fingers.begin(), fingers.end(), fingerId) != fingers.end();
}

void UiPointerClaims::BeginFrame(long long frame, int eventCount) {
    State& s = Current();
    s.frame = frame;
    s.events.assign(std::size_t(eventCount > 0 ? eventCount : 0), false);
}

void UiPointerClaims::ClaimEvent(int index) {
    State& s = Current();
    if (index >= 0 && index < int(s.events.size())) s.events[std::size_t(index)] = true;
}

void UiPointerClaims::SetFingerClaimed(int fingerId, bool claimed) {
    auto& fingers = Current().fingers;
    const auto it = std::find(fingers.begin(), fingers.end(), fingerId);
    // An id is stored once at most, so one release removes it.
    if (claimed && it == fingers.end()) fingers.push_back(fingerId);
    if (!claimed && it != fingers.end()) fingers.erase(it);
}

void UiPointerClaims::Reset() {
    Current() = {};
}

}  // namespace zorvik
