#pragma once
// A dialog for the one message a windowed player must see even though the game cannot start: the
// terminal that would show stderr is usually not on screen.

#include <string>

namespace zorvik {

// Shows `text` in a modal dialog with an OK button until it is pressed or a quit signal arrives
// (FrameLoop::RequestStop); false when the system has no way to show one (no display, the
// offscreen driver).
bool ShowErrorDialog(const std::string& title, const std::string& text);
// `text` broken into lines of at most `width` characters at spaces (a longer word keeps a line
// of its own): the desktop's dialogs show each line as it comes, however wide the screen.
std::string WrapDialogText(const std::string& text, std::size_t width = 72);

}  // namespace zorvik
