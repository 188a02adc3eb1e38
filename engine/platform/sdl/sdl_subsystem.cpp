/*
 * Pairs one successful SDL_InitSubSystem with one SDL_QuitSubSystem; after a failed start the
 * destructor has nothing to release.
 */
#include "engine/platform/sdl/sdl_subsystem.h"

namespace zorvik {

SdlSubsystem::SdlSubsystem(Uint32 flags) : _flags(flags) {
    _ok = SDL_InitSubSystem(flags) == 0;
    if (!_ok) _error = SDL_GetError();
}

SdlSubsystem::~SdlSubsystem() {
    if (!_ok) return;
    SDL_QuitSubSystem(_flags);
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

}  // namespace zorvik
