#include "engine/platform/sdl/message_box.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/platform/frame_loop.h"
#include "engine/platform/sdl/dialog_process.h"

namespace zorvik {

bool ShowErrorDialog(const std::string& title, const std::string& text) {
    // The offscreen driver has no screen to show it on, and the dialog would wait for a click.
    if (const char* driver = std::getenv("SDL_VIDEODRIVER");
        driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0))
        return false;
    const auto show = [&] {
        return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(),
                                        WrapDialogText(text).c_str(), nullptr) == 0
                   ? 0
                   : 1;
    };
    // The dialog's own loop would not let a quit signal through until OK is pressed: in a
    // process of its own, it closes as soon as one arrives.
    const DialogProcess run = DialogProcess::Run(show, [] { return FrameLoop::IsStopRequested(); });
    switch (run.end) {
        case DialogProcess::End::Exited:
            return run.status == 0;
        case DialogProcess::End::Stopped:
            return true;
        case DialogProcess::End::NotStarted:
            break;
    }
    return show() == 0;
}

std::string WrapDialogText(const std::string& text, std::size_t width) {
    std::string wrapped;
    std::size_t lineStart = 0;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find_first_of(" \n", at), text.size());
        const std::string word = text.substr(at, end - at);
        const bool fits = wrapped.size() - lineStart + 1 + word.size() <= width;
        if (wrapped.size() > lineStart && !fits) {
            wrapped += '\n';
            lineStart = wrapped.size();
        } else if (wrapped.size() > lineStart) {
            wrapped += ' ';
        }
        wrapped += word;
        if (end < text.size() && text[end] == '\n') {
            wrapped += '\n';
            lineStart = wrapped.size();
        }
        at = end + 1;
    }
    return wrapped;
}

}  // namespace zorvik
