#pragma once
// The least a desktop program can do before its first frame: start SDL video, open a GLES3 window,
// clear it and swap. The cold-start benchmark times it next to the game's own start.

namespace zorvik {

// Returns 0, or 1 when no window or context could be made.
int RunBareSdlFrame(int width = 540, int height = 960);

}  // namespace zorvik
