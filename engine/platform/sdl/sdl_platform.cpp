/*
 * Opens an SDL window with a GL context, then turns SDL's event queue into calls on the input,
 * screen and redraw code once per pump. Open has to succeed before frames are drawn; after a
 * failure the destructor releases whatever was already made. Each change of size or display goes
 * through RefreshScreen, which updates the screen size and the pointer mapping together so that
 * touches keep matching what is drawn. Full screen, rumble and links depend on the video driver or
 * the attached devices, and report or ignore what they cannot do.
 */
#include "engine/platform/sdl/sdl_platform.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include <SDL2/SDL.h>

#include "engine/core/log.h"
#include "engine/core/redraw.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/platform/sdl/sdl_subsystem.h"
#include "engine/render/gl.h"

namespace zorvik {

namespace {

// Works on keycodes, which follow the keyboard layout, not the physical position of a key. Keypad
// Enter counts as Return, and the right Shift and Control count as the left ones; whatever has no
// case becomes Unknown.
Key ToKey(SDL_Keycode code) {
    switch (code) {
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_AC_BACK:
            return Key::Back;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Return;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_DELETE:
            return Key::Delete;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_HOME:
            return Key::Home;
        case SDLK_END:
            return Key::End;
        case SDLK_F1:
            return Key::F1;
        case SDLK_F2:
            return Key::F2;
        case SDLK_F3:
            return Key::F3;
        case SDLK_F11:
            return Key::F11;
        case SDLK_a:
            return Key::A;
        case SDLK_c:
            return Key::C;
        case SDLK_v:
            return Key::V;
        case SDLK_s:
            return Key::S;
        case SDLK_x:
            return Key::X;
        case SDLK_y:
            return Key::Y;
        case SDLK_z:
            return Key::Z;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return Key::LeftShift;
        case SDLK_LCTRL:
        case SDLK_RCTRL:
            return Key::LeftControl;
        default:
            return Key::Unknown;
    }
}

}  // namespace

SdlPlatform::SdlPlatform() = default;

// Releases in reverse order of creation. SDL itself shuts down afterwards, when the _video member
// is destroyed, so the handles closed here are still valid.
SdlPlatform::~SdlPlatform() {
    for (void* controller : _controllers)
        SDL_GameControllerClose(static_cast<SDL_GameController*>(controller));
    if (_context) SDL_GL_DeleteContext(_context);
    if (_window) SDL_DestroyWindow(_window);
}

bool SdlPlatform::Open(const Options& options, std::string* error) {
    // Reads SDL's error text at the moment of the call, so it has to run before another SDL call
    // can replace that text.
    auto fail = [&](const std::string& what) {
        if (error) *error = what + ": " + SDL_GetError();
        return false;
    };
    // Mouse and fingers arrive once each: neither is echoed as the other.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The hint is worded as a negative: "0" keeps high-density drawing enabled.
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    _video =
        std::make_unique<SdlSubsystem>(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
    if (!_video->Ok()) {
        // Controllers are a nicety; a machine without them still gets a window.
        _video = std::make_unique<SdlSubsystem>(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        if (!_video->Ok())
            return fail("cannot start SDL video (no display? try SDL_VIDEODRIVER=offscreen)");
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    // Only the offscreen driver counts as having no viewer; an unknown driver name leaves the
    // platform interactive.
    _interactive = !(driver && std::strcmp(driver, "offscreen") == 0);
    // Mesa runs the driver's side of every GL call on a thread of its own when asked: on a
    // software renderer that is where vertices are shaded and triangles binned, work that would
    // otherwise sit on the game's thread. A choice the user made in the environment stands; ours
    // is made quietly (Mesa otherwise prints a line about it at every start).
    if (!std::getenv("mesa_glthread")) {
        // Set before the context is created, since Mesa reads its environment while the driver
        // starts.
        setenv("mesa_glthread", "true", 1);
        if (!std::getenv("MESA_DEBUG")) setenv("MESA_DEBUG", "silent", 1);
    }
    // SDL applies these attributes to windows and contexts made later, so they come before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    _window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (!_window) return fail("cannot open a window");
    _context = SDL_GL_CreateContext(_window);
    // The window stays open on this path and the destructor closes it; IsOpen still answers false
    // because it looks at the context.
    if (!_context) return fail("cannot create an OpenGL ES 3.0 context");
    SDL_GL_MakeCurrent(_window, _context);
    // The game paces its own frames; the swap must not block on top of that.
    SDL_GL_SetSwapInterval(0);
    RefreshScreen();
    OpenControllers();
    // Comes last because the switch needs the window, and it refreshes the screen values again by
    // itself.
    if (options.fullscreen) SetFullscreen(true);
    return true;
}

// Reads the drawable size in pixels and the window size in points, which differ on high-density
// displays. Screen gets the pixels and a density, the pointer mapping gets both sizes.
void SdlPlatform::RefreshScreen() {
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(_window, &width, &height);
    float dpi = 0;
    const int display = SDL_GetWindowDisplayIndex(_window);
    if (display < 0 || SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0 || dpi <= 0) {
        int points = 0;
        SDL_GetWindowSize(_window, &points, nullptr);
        // Without a usable density from the display, 96 is scaled by pixels per point: 1080 pixels
        // across 540 points give 192.
        dpi = 96.0f * (points > 0 ? float(width) / float(points) : 1.0f);
    }
    Screen::Set(width, height, dpi);
    int points = 0, pointsHigh = 0;
    SDL_GetWindowSize(_window, &points, &pointsHigh);
    _pointers.SetSizes(points, pointsHigh, width, height);
}

void SdlPlatform::OpenControllers() {
    // Open may have fallen back to video without controllers, and then there is nothing to list.
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        if (SDL_GameController* controller = SDL_GameControllerOpen(i))
            _controllers.push_back(controller);
    }
}

// Succeeds when at least one controller accepts the request.
bool SdlPlatform::Rumble(float lowFrequency, float highFrequency, int milliseconds) {
    bool any = false;
    // Clamped before the conversion, as a value outside 0..1 would not fit 16 bits; 0.5 becomes
    // 32767.
    auto level = [](float v) { return Uint16(std::clamp(v, 0.0f, 1.0f) * 65535.0f); };
    for (void* controller : _controllers)
        any |= SDL_GameControllerRumble(static_cast<SDL_GameController*>(controller),
                                        level(lowFrequency), level(highFrequency),
                                        Uint32(std::max(milliseconds, 0))) == 0;
    return any;
}

void SdlPlatform::SetFullscreen(bool fullscreen) {
    // Asking for the current state does nothing. This also protects the saved window placement,
    // which a second switch to full screen would overwrite with the display's bounds.
    if (!_window || fullscreen == _fullscreen) return;
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool borderless = driver && std::strcmp(driver, "x11") == 0;
    if (borderless
            ? !SetBorderlessFullscreen(fullscreen)
            : SDL_SetWindowFullscreen(_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        return;
    // Changed only once the switch has worked, so a refused one can be tried again.
    _fullscreen = fullscreen;
    RefreshScreen();
}

bool SdlPlatform::SetBorderlessFullscreen(bool fullscreen) {
    if (!fullscreen) {
        // The border returns first, then the size and position saved on the way in.
        SDL_SetWindowBordered(_window, SDL_TRUE);
        SDL_SetWindowSize(_window, _windowed.width, _windowed.height);
        SDL_SetWindowPosition(_window, _windowed.x, _windowed.y);
        return true;
    }
    SDL_Rect display;
    // The display index is negative when SDL cannot tell; the first display is used then.
    if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(_window)), &display) != 0)
        return false;
    // Saved before the window is touched, since these values are the only way back to the old
    // placement.
    SDL_GetWindowPosition(_window, &_windowed.x, &_windowed.y);
    SDL_GetWindowSize(_window, &_windowed.width, &_windowed.height);
    SDL_SetWindowBordered(_window, SDL_FALSE);
    SDL_SetWindowPosition(_window, display.x, display.y);
    SDL_SetWindowSize(_window, display.w, display.h);
    SDL_RaiseWindow(_window);
    return true;
}

void SdlPlatform::SetWindowSize(int width, int height) {
    if (!_window) return;
    SDL_SetWindowSize(_window, width, height);
    // Updates the sizes at once instead of waiting for the resize event to be pumped.
    RefreshScreen();
}

void SdlPlatform::SetTitle(const std::string& title) {
    if (_window) SDL_SetWindowTitle(_window, title.c_str());
}

bool SdlPlatform::PumpEvents() {
    // Comes before the queue is read, so that the events below belong to the new frame.
    Input::BeginFrame();
    bool quit = false;
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(event, quit);
    // Without a window manager a switch to full screen may resize the surface without any event
    // saying so; the frame must follow the surface at once, not at the next resize.
    if (_window) {
        int width = 0, height = 0;
        SDL_GL_GetDrawableSize(_window, &width, &height);
        if (width != Screen::Width() || height != Screen::Height()) RefreshScreen();
    }
    return !quit;
}

bool SdlPlatform::WaitForEvents(double seconds) {
    // Written as a negation so that NaN, like zero and negative times, only checks the queue and
    // never blocks.
    if (!(seconds > 0)) return HasPendingEvents();
    // Rounded up: waking a hair early would only mean waiting again.
    const double ms = std::ceil(seconds * 1000.0);
    // Infinity and times too long for an int wait without a limit. The null event pointer leaves
    // the event in the queue for PumpEvents.
    if (ms >= double(std::numeric_limits<int>::max())) return SDL_WaitEvent(nullptr) == 1;
    return SDL_WaitEventTimeout(nullptr, int(ms)) == 1;
}

bool SdlPlatform::HasPendingEvents() {
    // SDL_HasEvents looks only at the queue, so the system's events have to be gathered into it
    // first.
    SDL_PumpEvents();
    // SDL marks the end of each poll with an event of its own, which is nobody's news.
    return SDL_HasEvents(SDL_FIRSTEVENT, SDL_POLLSENTINEL - 1) ||
           SDL_HasEvents(SDL_POLLSENTINEL + 1, SDL_LASTEVENT);
}

void SdlPlatform::HandleEvent(const SDL_Event& event, bool& quit) {
    // Runs before the switch, so the hook also sees events that are ignored below.
    if (_eventHook) _eventHook(event);
    switch (event.type) {
        case SDL_QUIT:
            // Only noted here: the rest of the queue is still handled before PumpEvents returns
            // false.
            quit = true;
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                event.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED)
                RefreshScreen();
            // The window system may have lost what was on screen: draw it again.
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                event.window.event == SDL_WINDOWEVENT_SHOWN ||
                event.window.event == SDL_WINDOWEVENT_RESTORED ||
                event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                Redraw::Request();
            break;
        case SDL_MOUSEBUTTONDOWN:
            // Only the left button acts as a touch, as finger 0. Mouse events that SDL makes up
            // from touches are skipped, because the finger events already report them.
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
                Input::PointerDown(0, _pointers.FromWindow(event.button.x, event.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
                Input::PointerUp(0, _pointers.FromWindow(event.button.x, event.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID)
                Input::PointerMove(0, _pointers.FromWindow(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEWHEEL:
            // The precise value keeps the fractions of a step that smooth wheels and touchpads
            // send.
            Input::Scroll(event.wheel.preciseY);
            break;
        case SDL_FINGERDOWN:
            // Finger hands out the touch number on first sight, and the later motion and release
            // of the same id find it again.
            Input::PointerDown(_pointers.Finger(event.tfinger.fingerId),
                               _pointers.FromNormalized(event.tfinger.x, event.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            Input::PointerMove(_pointers.Finger(event.tfinger.fingerId),
                               _pointers.FromNormalized(event.tfinger.x, event.tfinger.y));
            break;
        case SDL_FINGERUP:
            Input::PointerUp(_pointers.Finger(event.tfinger.fingerId),
                             _pointers.FromNormalized(event.tfinger.x, event.tfinger.y));
            // Lifted only after the release is reported: the other way round, Finger would
            // register the id anew, perhaps under another number, and leave it taken.
            _pointers.Lift(event.tfinger.fingerId);
            break;
        case SDL_KEYDOWN:
            // Repeats are left out, or holding F11 would flip the window back and forth. The key
            // still reaches Input.
            if (event.key.keysym.sym == SDLK_F11 && !event.key.repeat) SetFullscreen(!_fullscreen);
            Input::KeyDown(ToKey(event.key.keysym.sym));
            break;
        case SDL_KEYUP:
            Input::KeyUp(ToKey(event.key.keysym.sym));
            break;
        case SDL_TEXTINPUT:
            Input::AddText(event.text.text);
            break;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
            // The whole list is rebuilt, because device indices shift as controllers come and go.
            // It also keeps a controller from being listed twice when SDL announces one that Open
            // had already found.
            for (void* controller : _controllers)
                SDL_GameControllerClose(static_cast<SDL_GameController*>(controller));
            _controllers.clear();
            OpenControllers();
            break;
        default:
            break;
    }
}

void SdlPlatform::Present() {
    if (_window) SDL_GL_SwapWindow(_window);
}

void SdlPlatform::WaitUntilDrawn() {
    // Blocks until the driver has completed all the commands given so far.
    if (_context) glFinish();
}

std::string SdlPlatform::Locale() const {
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        std::string tag;
        // SDL lists the preferred languages in order and ends the list with a null language, so
        // only the first entry is read. "en" with "US" gives "en-US"; without a country it stays
        // "en".
        if (locales[0].language) {
            tag = locales[0].language;
            if (locales[0].country) tag += std::string("-") + locales[0].country;
        }
        // The strings belong to this block, and the tag has copied them by now.
        SDL_free(locales);
        if (!tag.empty()) return tag;
    }
    // Falls back to the environment variables when SDL has no answer.
    return Platform::Locale();
}

bool SdlPlatform::OpenUrl(const std::string& url) {
    // Recorded ahead of the checks, so refused and unopened addresses appear in the list too.
    _openedUrls.push_back(url);
    // Only web pages: a link must never start a program or open a local file.
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
        Log::Warning("open url: refused '", url, "' (only http and https pages open)");
        return false;
    }
    if (!_interactive) {
        Log::Info("open url (no display, not opened): ", url);
        return false;
    }
#if defined(__unix__) && !defined(__EMSCRIPTEN__)
    // SDL reports success once it has started the opener, even when that finds no browser; our own
    // opener is watched, so that the game can tell the player.
    return _urlOpener.Open(url);
#else
    return SDL_OpenURL(url.c_str()) == 0;
#endif
}

}  // namespace zorvik
