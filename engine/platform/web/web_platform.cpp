#include "engine/platform/web/web_platform.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/ui/on_screen_keyboard.h"

namespace {
zorvik::WebPlatform* g_platform = nullptr;
}  // namespace

// What a phone's on-screen keyboard typed into the page's hidden text field (see ShowKeyboard).
extern "C" EMSCRIPTEN_KEEPALIVE void zorvik_web_typed(const char* text) {
    if (!g_platform || !text || !*text) return;
    zorvik::WebPlatform::PendingEvent event{};
    event.kind = zorvik::WebPlatform::PendingEvent::Kind::Text;
    event.text = text;
    g_platform->Queue(std::move(event));
}

extern "C" EMSCRIPTEN_KEEPALIVE void zorvik_web_erased() {
    if (!g_platform) return;
    using Kind = zorvik::WebPlatform::PendingEvent::Kind;
    for (Kind kind : {Kind::KeyDown, Kind::KeyUp}) {
        zorvik::WebPlatform::PendingEvent event{};
        event.kind = kind;
        event.key = zorvik::Key::Backspace;
        g_platform->Queue(std::move(event));
    }
}

namespace zorvik {

namespace {

constexpr const char* kCanvas = "#canvas";

// A phone shows its keyboard only for a focused text field: a hidden one stands in for the
// game's. It keeps one space as its value, so that every erase is an edit the page hears of.
// A desktop keyboard's keys never reach it (the key handlers take them first).
EM_JS(void, ShowKeyboard, (int visible, int numeric), {
    var field = document.getElementById("zorvik-keyboard");
    if (!field) {
        field = document.createElement("input");
        field.id = "zorvik-keyboard";
        field.type = "text";
        field.setAttribute("autocomplete", "off");
        field.setAttribute("autocorrect", "off");
        field.setAttribute("autocapitalize", "off");
        field.setAttribute("spellcheck", "false");
        field.setAttribute("aria-hidden", "true");
        field.style.cssText = "position:fixed;left:0;bottom:0;width:1px;height:1px;opacity:0;" +
                              "border:0;padding:0;font-size:16px;";
        field.addEventListener(
            "input", function(event) {
                if (event.inputType == "deleteContentBackward") {
                    Module._zorvik_web_erased();
                } else {
                    var typed = event.data != null ? event.data : field.value.replace(/ ^ /, "");
                    if (typed) Module.ccall("zorvik_web_typed", null, ["string"], [typed]);
                }
                field.value = " ";
            });
        document.body.appendChild(field);
    }
    if (visible) {
        field.inputMode = numeric ? "numeric" : "text";
        field.value = " ";
        field.focus({preventScroll : true});
    } else {
        field.blur();
    }
});

WebPlatform& Self(void* user) {
    return *static_cast<WebPlatform*>(user);
}

// Touch positions are CSS pixels of the canvas; the pointer mapper turns them into drawable
// pixels from the bottom left.
EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* user) {
    WebPlatform& platform = Self(user);
    using Kind = WebPlatform::PendingEvent::Kind;
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event->touches[i];
        if (!touch.isChanged) continue;
        WebPlatform::PendingEvent pending{};
        pending.finger = platform.Pointers().Finger(touch.identifier);
        pending.position = platform.Pointers().FromWindow(int(touch.targetX), int(touch.targetY));
        switch (type) {
            case EMSCRIPTEN_EVENT_TOUCHSTART:
                pending.kind = Kind::Down;
                break;
            case EMSCRIPTEN_EVENT_TOUCHMOVE:
                pending.kind = Kind::Move;
                break;
            case EMSCRIPTEN_EVENT_TOUCHEND:
                pending.kind = Kind::Up;
                platform.Pointers().Lift(touch.identifier);
                break;
            default:
                pending.kind = Kind::Cancel;
                platform.Pointers().Lift(touch.identifier);
                break;
        }
        platform.Queue(std::move(pending));
    }
    // Handled: no scrolling, no zoom, and no mouse events made up from the touch.
    return EM_TRUE;
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* user) {
    WebPlatform& platform = Self(user);
    using Kind = WebPlatform::PendingEvent::Kind;
    WebPlatform::PendingEvent pending{};
    pending.finger = 0;
    pending.position = platform.Pointers().FromWindow(int(event->targetX), int(event->targetY));
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            if (event->button != 0) return EM_FALSE;
            pending.kind = Kind::Down;
            break;
        case EMSCRIPTEN_EVENT_MOUSEUP:
            if (event->button != 0) return EM_FALSE;
            pending.kind = Kind::Up;
            break;
        default:
            pending.kind = Kind::Move;
            break;
    }
    platform.Queue(std::move(pending));
    return EM_TRUE;
}

EM_BOOL OnWheel(int, const EmscriptenWheelEvent* event, void* user) {
    WebPlatform::PendingEvent pending{};
    pending.kind = WebPlatform::PendingEvent::Kind::Scroll;
    // DOM wheels go down with positive values, in pixels or lines.
    const double lines =
        event->deltaMode == DOM_DELTA_PIXEL ? event->deltaY / 100.0 : event->deltaY;
    pending.scroll = float(-lines);
    Self(user).Queue(std::move(pending));
    return EM_TRUE;
}

bool IsTextKey(const EmscriptenKeyboardEvent& event) {
    if (event.ctrlKey || event.metaKey || event.altKey) return false;
    // One code point: the DOM names every other key with a word ("Enter", "ArrowUp").
    const std::string key = event.key;
    if (key.empty()) return false;
    const unsigned char first = static_cast<unsigned char>(key[0]);
    const std::size_t length = first < 0x80 ? 1 : first < 0xE0 ? 2 : first < 0xF0 ? 3 : 4;
    return key.size() == length && first >= 0x20;
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void* user) {
    WebPlatform& platform = Self(user);
    using Kind = WebPlatform::PendingEvent::Kind;
    const Key key = WebPlatform::KeyFromDom(event->key);
    WebPlatform::PendingEvent pending{};
    pending.kind = type == EMSCRIPTEN_EVENT_KEYDOWN ? Kind::KeyDown : Kind::KeyUp;
    pending.key = key;
    platform.Queue(pending);
    if (type == EMSCRIPTEN_EVENT_KEYDOWN && IsTextKey(*event)) {
        WebPlatform::PendingEvent text{};
        text.kind = Kind::Text;
        text.text = event->key;
        platform.Queue(std::move(text));
    }
    // The browser keeps its own shortcuts (reload, developer tools, F11's full screen); the
    // game's keys stay ours.
    return (key != Key::Unknown && key != Key::F11) || IsTextKey(*event);
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* user) {
    Self(user).SetHidden(event->hidden);
    return EM_FALSE;
}

// The rare browser that drops the WebGL context (a GPU reset) gets a reload rather than a black
// canvas; the saves are already in IndexedDB.
EM_BOOL OnContextLost(int, const void*, void*) {
    Log::Warning("web: the WebGL context was lost; reloading the page");
    EM_ASM(setTimeout(
        function() { location.reload(); }, 500));
    return EM_TRUE;
}

}  // namespace

WebPlatform::~WebPlatform() {
    if (g_platform == this) g_platform = nullptr;
    OnScreenKeyboard::SetBackend(nullptr);
    emscripten_html5_remove_all_event_listeners();
    if (_context) emscripten_webgl_destroy_context(_context);
}

bool WebPlatform::Open(std::string* error) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_TRUE;
    attributes.antialias = EM_FALSE;  // the renderer resolves its own multisampling
    attributes.premultipliedAlpha = EM_FALSE;
    // A frame that draws nothing leaves the last one on screen; nothing reads the canvas back.
    attributes.preserveDrawingBuffer = EM_FALSE;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context(kCanvas, &attributes);
    if (context <= 0) {
        if (error) *error = "this browser offers no WebGL 2";
        return false;
    }
    _context = static_cast<unsigned long>(context);
    emscripten_webgl_make_context_current(context);

    emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, OnMouse);
    // Up and move on the whole document: a press released outside the canvas still ends.
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, OnMouse);
    emscripten_set_mousemove_callback(kCanvas, this, EM_TRUE, OnMouse);
    emscripten_set_wheel_callback(kCanvas, this, EM_TRUE, OnWheel);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
    emscripten_set_visibilitychange_callback(this, EM_FALSE, OnVisibility);
    emscripten_set_webglcontextlost_callback(kCanvas, this, EM_FALSE, OnContextLost);
    g_platform = this;
    OnScreenKeyboard::SetBackend([](bool visible, const std::string&, OnScreenKeyboard::Type type) {
        ShowKeyboard(visible, type == OnScreenKeyboard::Type::NumberPad);
    });
    EmscriptenVisibilityChangeEvent visibility;
    if (emscripten_get_visibility_status(&visibility) == EMSCRIPTEN_RESULT_SUCCESS)
        _hidden = visibility.hidden;
    RefreshScreen();
    return true;
}

// The canvas fills the page by CSS; its drawable follows the CSS size and the pixel ratio,
// checked every frame (a resize, a turned phone, a zoomed desktop page).
void WebPlatform::RefreshScreen() {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    const double ratio = std::clamp(emscripten_get_device_pixel_ratio(), 1.0, kMaxPixelRatio);
    if (cssWidth == _cssWidth && cssHeight == _cssHeight && ratio == _pixelRatio) return;
    _cssWidth = cssWidth;
    _cssHeight = cssHeight;
    _pixelRatio = ratio;
    const int width = std::max(1, int(std::lround(cssWidth * ratio)));
    const int height = std::max(1, int(std::lround(cssHeight * ratio)));
    emscripten_set_canvas_element_size(kCanvas, width, height);
    Screen::Set(width, height, float(96.0 * ratio));
    _pointers.SetSizes(std::max(1, int(std::lround(cssWidth))),
                       std::max(1, int(std::lround(cssHeight))), width, height);
    // The notch and the rounded corners, as the page's CSS measures them (CSS px from each edge).
    const double top =
        EM_ASM_DOUBLE({ return Module.zorvikPage ? Module.zorvikPage.inset(0) : 0; });
    const double right =
        EM_ASM_DOUBLE({ return Module.zorvikPage ? Module.zorvikPage.inset(1) : 0; });
    const double bottom =
        EM_ASM_DOUBLE({ return Module.zorvikPage ? Module.zorvikPage.inset(2) : 0; });
    const double left =
        EM_ASM_DOUBLE({ return Module.zorvikPage ? Module.zorvikPage.inset(3) : 0; });
    if (top + right + bottom + left > 0) {
        Screen::SetSafeArea({float(left * ratio), float(bottom * ratio),
                             float(width - (left + right) * ratio),
                             float(height - (top + bottom) * ratio)});
    }
}

bool WebPlatform::PumpEvents() {
    Input::BeginFrame();
    RefreshScreen();
    using Kind = PendingEvent::Kind;
    for (const PendingEvent& event : _pending) {
        switch (event.kind) {
            case Kind::Down:
                Input::PointerDown(event.finger, event.position);
                break;
            case Kind::Move:
                if (event.finger == 0) Input::MouseMove(event.position);
                Input::PointerMove(event.finger, event.position);
                break;
            case Kind::Up:
                Input::PointerUp(event.finger, event.position);
                break;
            case Kind::Cancel:
                Input::PointerCancel(event.finger);
                break;
            case Kind::KeyDown:
                Input::KeyDown(event.key);
                break;
            case Kind::KeyUp:
                Input::KeyUp(event.key);
                break;
            case Kind::Text:
                Input::AddText(event.text);
                break;
            case Kind::Scroll:
                Input::Scroll(event.scroll);
                break;
        }
    }
    _pending.clear();
    return true;
}

Key WebPlatform::KeyFromDom(const std::string& key) {
    static const std::unordered_map<std::string, Key> keys = {
        {"Escape", Key::Escape},
        {"BrowserBack", Key::Back},
        {"Enter", Key::Return},
        {"Backspace", Key::Backspace},
        {"Delete", Key::Delete},
        {"Tab", Key::Tab},
        {" ", Key::Space},
        {"ArrowLeft", Key::Left},
        {"ArrowRight", Key::Right},
        {"ArrowUp", Key::Up},
        {"ArrowDown", Key::Down},
        {"Home", Key::Home},
        {"End", Key::End},
        {"F1", Key::F1},
        {"F2", Key::F2},
        {"F3", Key::F3},
        {"F11", Key::F11},
        {"a", Key::A},
        {"A", Key::A},
        {"c", Key::C},
        {"C", Key::C},
        {"v", Key::V},
        {"V", Key::V},
        {"x", Key::X},
        {"X", Key::X},
        {"y", Key::Y},
        {"Y", Key::Y},
        {"z", Key::Z},
        {"Z", Key::Z},
        {"Shift", Key::LeftShift},
        {"Control", Key::LeftControl},
    };
    const auto it = keys.find(key);
    return it == keys.end() ? Key::Unknown : it->second;
}

std::string WebPlatform::Locale() const {
    char tag[64] = {};
    EM_ASM(
        {
            var language =
                (navigator.languages && navigator.languages[0]) || navigator.language || "";
            stringToUTF8(String(language), $0, $1);
        },
        tag, int(sizeof tag));
    return tag;
}

bool WebPlatform::OpenUrl(const std::string& url) {
    _openedUrls.push_back(url);
    // Only web pages: a link must never run script or open a local file.
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
        Log::Warning("open url: refused '", url, "' (only http and https pages open)");
        return false;
    }
    const int opened = EM_ASM_INT(
        {
            var page = window.open(UTF8ToString($0), "_blank", "noopener,noreferrer");
            // With noopener the browser returns null even when it opened the page.
            return page == undefined ? 0 : 1;
        },
        url.c_str());
    return opened != 0;
}

bool WebPlatform::IsNetworkReachable() const {
    return EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) != 0;
}

}  // namespace zorvik
