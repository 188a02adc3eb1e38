#pragma once
// Builders for the common widgets in the game's default look, the way screens are put together in
// code. Each makes a child of `parent` with a fixed size at the parent's centre (move it with its
// RectTransform) and returns the widget; parts are named children ("Label", "Fill", "Handle") so
// screens can restyle them.
//
//     Canvas& canvas = ui::CreateCanvas(scene);
//     RectTransform& panel = ui::CreatePanel(canvas.transform, "Settings");
//     Button& close = ui::CreateButton(panel.transform, "Close", "OK");
//     close.onClick.Subscribe(this, &SettingsPanel::Hide);

#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace zorvik::ui {

// A screen canvas with the 1080 x 1920 scaler that matches width and height.
Canvas& CreateCanvas(Scene& scene, const std::string& name = "Canvas", int sortingOrder = 0);
// An empty rectangle filling its parent.
RectTransform& CreatePanel(Transform& parent, const std::string& name);
// A plain rectangle of `size`.
RectTransform& CreateRect(Transform& parent, const std::string& name, const Vec2& size);
Image& CreateImage(Transform& parent, const std::string& name, const Sprite* sprite,
                   const Vec2& size = {100, 100});
// A rounded shape without a sprite.
Image& CreateRoundedImage(Transform& parent, const std::string& name, const Vec2& size,
                          const Rgba& color, float radius);
Text& CreateText(Transform& parent, const std::string& name, const std::string& text,
                 float fontSize = 48, const Vec2& size = {600, 80});
// A button with a label; `background` names a nine-sliced atlas sprite (a plain rounded shape in
// the same colour family when the atlas lacks it).
Button& CreateButton(Transform& parent, const std::string& name, const std::string& label,
                     const Vec2& size = {420, 140}, const char* background = "button_green");
// A round button showing one icon.
Button& CreateIconButton(Transform& parent, const std::string& name, const Sprite* icon,
                         float diameter = 140, const Rgba& color = Rgba::Hex(0x3fa9f5));
Toggle& CreateToggle(Transform& parent, const std::string& name, const std::string& label,
                     const Vec2& size = {520, 100});
Slider& CreateSlider(Transform& parent, const std::string& name, const Vec2& size = {600, 56});
Dropdown& CreateDropdown(Transform& parent, const std::string& name,
                         const std::vector<std::string>& options, const Vec2& size = {520, 110});
InputField& CreateInputField(Transform& parent, const std::string& name,
                             const std::string& placeholder, const Vec2& size = {600, 110});
// A vertical scrolling list: viewport (masked) and content (sized by a vertical layout group and
// a size fitter) under a rectangle of `size`. Children go under ScrollRect::content.
ScrollRect& CreateScrollView(Transform& parent, const std::string& name, const Vec2& size);

}  // namespace zorvik::ui
