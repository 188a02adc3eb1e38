#include "engine/platform/sdl/message_box.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <cstring>

namespace zorvik {

bool ShowErrorDialog(const std::string& title, const std::string& text) {
    // The offscreen driver has no screen to show it on, and the dialog would wait for a click.
    if (const char* driver = std::getenv("SDL_VIDEODRIVER");
        driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0))
        return false;
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) ==
           0;
}

}  // namespace zorvik
