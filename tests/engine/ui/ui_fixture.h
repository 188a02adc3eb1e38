#pragma once
// A portrait 1080 x 1920 screen with one scaled canvas, and fingers to touch it with. Each touch
// helper runs one frame, the way the platform feeds input between frames.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/core.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/render/ui_pointer_claims.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/canvas_update_system.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/on_screen_keyboard.h"
#include "engine/ui/rect_transform.h"

namespace zorvik::testing {

inline void ExpectNear(const Vec2& actual, const Vec2& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

class UiTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    UiTest() {
        Screen::Set(1080, 1920);
        Input::Reset();
        UiPointerClaims::Reset();
        OnScreenKeyboard::Close();
        GameObject& root = scene.CreateGameObject("Canvas");
        canvas = &root.AddComponent<Canvas>();
        root.AddComponent<CanvasScaler>();
        scene.Start();
    }
    ~UiTest() override {
        Input::Reset();
        Screen::Set(1080, 1920);
    }

    // A child rectangle of `parent` (the canvas when null).
    RectTransform& Element(const std::string& name, RectTransform* parent = nullptr) {
        GameObject& object =
            scene.CreateGameObject(name, parent ? &parent->transform : &canvas->transform);
        return RectTransform::Ensure(object);
    }
    // An image filling `rect` of the canvas (canvas units from its bottom left).
    Image& Box(const std::string& name, const Rect& rect, RectTransform* parent = nullptr) {
        RectTransform& element = Element(name, parent);
        element.Set({0, 0}, {0, 0}, {0, 0}, rect.Min(), rect.Size());
        return element.gameObject.AddComponent<Image>();
    }

    void Frame() {
        scene.Step(kFrame);
        Input::BeginFrame();
    }
    void Down(const Vec2& screen, int finger = 0) {
        Input::PointerDown(finger, screen);
        Frame();
    }
    void MoveTo(const Vec2& screen, int finger = 0) {
        Input::PointerMove(finger, screen);
        Frame();
    }
    void Up(const Vec2& screen, int finger = 0) {
        Input::PointerUp(finger, screen);
        Frame();
    }
    void Tap(const Vec2& screen, int finger = 0) {
        Down(screen, finger);
        Up(screen, finger);
    }
    EventSystem& Events() { return scene.System<EventSystem>(); }
    void Layout() { scene.System<CanvasUpdateSystem>().Update(); }

    Scene scene;
    Canvas* canvas = nullptr;
};

}  // namespace zorvik::testing
