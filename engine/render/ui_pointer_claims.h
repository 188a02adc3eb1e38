#pragma once
// Which pointer events of this frame the UI took. The UI's event system runs first in the Input
// phase and claims every event of a finger that went down on a UI element that blocks the pointer
// (the press, its moves and its release); the 3D input system that runs after it skips claimed
// events, so a tap on a button never also taps the block behind it.
//
//     for (int i = 0; i < int(Input::PointerEvents().size()); ++i)
//         if (!UiPointerClaims::IsEventClaimed(i)) Handle(Input::PointerEvents()[i]);
//
// Claims belong to the frame they were made in; in a later frame (or with no UI at all) nothing
// reads as claimed.

#include <vector>

namespace zorvik {

class UiPointerClaims {
public:
    // Whether the UI took Input::PointerEvents()[index] this frame.
    static bool IsEventClaimed(int index);
    // Whether the finger is held by the UI: it went down on a UI element and is not yet released.
    static bool IsFingerClaimed(int fingerId);

    // ---- written by the UI's event system ----
    // Starts the claims of a frame with `eventCount` unclaimed events.
    static void BeginFrame(long long frame, int eventCount);
    static void ClaimEvent(int index);
    static void SetFingerClaimed(int fingerId, bool claimed);
    static void Reset();

private:
    struct State {
        long long frame = -1;
        std::vector<bool> events;
        std::vector<int> fingers;
    };
    static State& Current();
};

}  // namespace zorvik
