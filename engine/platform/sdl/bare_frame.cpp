/*
 * Runs SDL video from start to shutdown around a single cleared and swapped frame, using none of
 * the engine's platform classes.
 */
#include "engine/platform/sdl/bare_frame.h"

#include <SDL2/SDL.h>

#include "engine/render/gl.h"

namespace zorvik {

int RunBareSdlFrame(int width, int height) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_Window* window = SDL_CreateWindow("bare", 0, 0, width, height, SDL_WINDOW_OPENGL);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    // Stays 1 unless a context was made, so a missing window and a missing context share one way
    // out through the cleanup below.
    int status = 1;
    if (context) {
        glClearColor(0.5f, 0.7f, 0.9f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        unsigned char pixel[4];
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE,
                     pixel);  // the clear has really happened
        SDL_GL_SwapWindow(window);
        // The context goes before the window it was made for, and SDL itself last.
        SDL_GL_DeleteContext(context);
        status = 0;
    }
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
    return status;
}

}  // namespace zorvik
