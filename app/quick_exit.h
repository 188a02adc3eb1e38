#pragma once
// How the windowed game leaves once everything is saved. Taking down the GL context (and with it
// the software driver's threads), the window, the audio device and every heap block in turn costs
// 40-80 ms at each quit on a software-GL desktop, all of it memory and threads the system takes
// back as the process ends anyway. Builds with the leak checker take everything down, so that
// whatever is left over there is a leak.

namespace zorvik::quick_exit {

// Whether the process ends without that teardown: on unless the build checks for leaks.
// ZORVIK_QUICK_EXIT=1 or =0 in the environment turns it on or off in any build (the tests use it
// to check that a quick exit loses nothing).
bool IsOn();

// Writes out what the C library still buffers (the bot's summary on stdout, the frame log) and
// ends the process with `status`. Saved state must already be on disk.
[[noreturn]] void Now(int status);

}  // namespace zorvik::quick_exit
