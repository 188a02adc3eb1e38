#pragma once
// `zorvik --editor STAGE.json`: the level editor as a program of its own inside the game's binary.
// It opens the stage file (or starts a new stage at --size), runs the editing window, and switches
// to playing the stage and back when the designer presses Play; with --editor-script it runs a
// script of editor commands first (and, --headless, without any window at all).

#include "app/options.h"

namespace zorvik {

// The process's exit status: 0; 1 when the window cannot open or a script's save was refused;
// 2 when the stage file does not parse (the reader's message on stderr) or the options are wrong.
int RunEditor(const AppOptions& options);

}  // namespace zorvik
