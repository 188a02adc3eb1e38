#pragma once
// Timings of a currency counter's icon flight.

namespace zorvik {

struct MoveData {
    // Radius of the random scatter around the start point, in canvas units.
    float spawnRange = 500;
    // Time of the scatter move.
    float spawnDuration = 0.5f;
    // Time of the move into the counter (the designers' name for it, spelling included).
    float UIMoveDurtaion = 1.3f;
    // Time of each icon's shrink.
    float scaleDuration = 1.5f;
};

}  // namespace zorvik
