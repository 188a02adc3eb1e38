/*
 * Draws Dear ImGui windows over a scene and divides the pointer between them and the game. In the
 * Render phase the layer makes its context current, feeds in the input, lets the derived class
 * draw and passes the result to its renderer. It then reads what ImGui wants to capture and
 * switches the scene's InputSystem to match. Covers works from the rectangles kept during the last
 * drawn frame.
 */
#include "app/imgui_layer.h"

#include <imgui.h>

#include <string>

#include "engine/core/log.h"
#include "engine/core/redraw.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/render/imgui_renderer.h"

namespace zorvik {

namespace {

// The keys FeedInput copies each frame. They match the KeyMap entries set in the constructor; a
// key added to one list needs the other too, or ImGui will not see it pressed.
constexpr Key kMappedKeys[] = {Key::Tab,    Key::Left, Key::Right,  Key::Up,        Key::Down,
                               Key::Home,   Key::End,  Key::Delete, Key::Backspace, Key::Return,
                               Key::Escape, Key::A,    Key::C,      Key::V,         Key::X,
                               Key::Y,      Key::Z};

}  // namespace

ImGuiLayer::ImGuiLayer(Scene& scene, float scale) : _scene(scene) {
    // Remembered and put back at the end, so that building one layer does not change the context
    // another is using.
    ImGuiContext* previous = ImGui::GetCurrentContext();
    _context = ImGui::CreateContext();
    ImGui::SetCurrentContext(_context);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // a developer tool leaves no files behind
    // KeyMap holds indices into KeysDown, so the numbers given here must be those FeedInput writes
    // to, int(Key) in both places.
    io.KeyMap[ImGuiKey_Tab] = int(Key::Tab);
    io.KeyMap[ImGuiKey_LeftArrow] = int(Key::Left);
    io.KeyMap[ImGuiKey_RightArrow] = int(Key::Right);
    io.KeyMap[ImGuiKey_UpArrow] = int(Key::Up);
    io.KeyMap[ImGuiKey_DownArrow] = int(Key::Down);
    io.KeyMap[ImGuiKey_Home] = int(Key::Home);
    io.KeyMap[ImGuiKey_End] = int(Key::End);
    io.KeyMap[ImGuiKey_Delete] = int(Key::Delete);
    io.KeyMap[ImGuiKey_Backspace] = int(Key::Backspace);
    io.KeyMap[ImGuiKey_Enter] = int(Key::Return);
    io.KeyMap[ImGuiKey_Escape] = int(Key::Escape);
    io.KeyMap[ImGuiKey_A] = int(Key::A);
    io.KeyMap[ImGuiKey_C] = int(Key::C);
    io.KeyMap[ImGuiKey_V] = int(Key::V);
    io.KeyMap[ImGuiKey_X] = int(Key::X);
    io.KeyMap[ImGuiKey_Y] = int(Key::Y);
    io.KeyMap[ImGuiKey_Z] = int(Key::Z);
    ImGui::StyleColorsDark();
    ImGui::GetStyle().ScaleAllSizes(scale);
    io.FontGlobalScale = scale;
    ImGui::SetCurrentContext(previous);
}

ImGuiLayer::~ImGuiLayer() {
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(_context);
    // The renderer goes while its context is still current and alive.
    _renderer.reset();
    ImGui::DestroyContext(_context);
    // If this layer's context was the current one, it has just been destroyed and must not be made
    // current again.
    ImGui::SetCurrentContext(previous == _context ? nullptr : previous);
}

// A hidden layer leaves OnFramePhase before the line that sets the InputSystem, so without this
// call the scene could stay deaf to taps.
void ImGuiLayer::ReleasePointer() {
    _wantsMouse = false;
    _wantsKeyboard = false;
    if (InputSystem* input = _scene.FindSystem<InputSystem>()) input->enabled = true;
}

void ImGuiLayer::OnFramePhase(FramePhase phase) {
    if (phase == FramePhase::PrepareRender) {
        Prepare();
        return;
    }
    if (phase != FramePhase::Render || !IsShown() || _failed || !Redraw::ThisFrame()) return;
    // Set for each drawn frame, because another layer may have made its own context current since.
    ImGui::SetCurrentContext(_context);
    if (!_renderer) {
        _renderer = std::make_unique<ImGuiRenderer>();
        std::string error;
        if (!_renderer->Initialize(&error)) {
            Log::Error("ImGui windows: ", error);
            // Stays set, so a failed start is neither tried again nor logged a second time.
            _failed = true;
            return;
        }
    }
    FeedInput();
    ImGui::NewFrame();
    _drawing.clear();
    DrawWindows();
    // KeepWindowRect collects into _drawing, and the swap comes after DrawWindows, so Covers sees
    // a complete frame's rectangles even if asked while the windows are being drawn.
    _windows.swap(_drawing);
    ImGui::Render();
    _renderer->Render(ImGui::GetDrawData());
    _wantsMouse = ImGui::GetIO().WantCaptureMouse;
    _wantsKeyboard = ImGui::GetIO().WantCaptureKeyboard;
    // Taps on the windows must not reach the blocks behind them.
    if (InputSystem* input = _scene.FindSystem<InputSystem>()) input->enabled = !_wantsMouse;
}

void ImGuiLayer::KeepWindowRect() {
    const ImVec2 at = ImGui::GetWindowPos();
    const ImVec2 size = ImGui::GetWindowSize();
    _drawing.push_back({{at.x, at.y}, {at.x + size.x, at.y + size.y}});
}

bool ImGuiLayer::Covers(const Vec2& screenPoint) const {
    if (!IsShown() || _failed) return false;
    const float x = screenPoint.x;
    // Screen points count y upwards, the rectangles downwards: at a height of 1000, y = 900
    // becomes 100. The far edges are excluded, so windows that touch do not share a pixel.
    const float y = float(Screen::Height()) - screenPoint.y;
    for (const Rect& r : _windows)
        if (x >= r.min.x && x < r.max.x && y >= r.min.y && y < r.max.y) return true;
    return false;
}

void ImGuiLayer::FeedInput() {
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(float(Screen::Width()), float(Screen::Height()));
    // ImGui expects a positive time step, so a frame without elapsed time is passed off as a
    // sixtieth of a second.
    io.DeltaTime = Time::UnscaledDeltaTime() > 0 ? Time::UnscaledDeltaTime() : 1.0f / 60.0f;
    const Vec2 mouse = Input::MousePosition();
    io.MousePos = ImVec2(mouse.x, float(Screen::Height()) - mouse.y);
    // A click inside one frame still counts as a press.
    io.MouseDown[0] = Input::GetMouseButton() || Input::GetMouseButtonDown();
    io.MouseWheel = Input::ScrollDelta();
    // A key tapped inside one frame still counts as pressed, as a click does.
    for (Key key : kMappedKeys)
        io.KeysDown[int(key)] = Input::GetKey(key) || Input::GetKeyDown(key);
    io.KeyShift = Input::GetKey(Key::LeftShift) || Input::GetKeyDown(Key::LeftShift);
    io.KeyCtrl = Input::GetKey(Key::LeftControl) || Input::GetKeyDown(Key::LeftControl);
    if (!Input::TypedText().empty()) io.AddInputCharactersUTF8(Input::TypedText().c_str());
}

}  // namespace zorvik
