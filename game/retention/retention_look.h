#pragma once
// Pieces shared by the retention features' pop-ups and menu buttons, in the shell's look.

#include <string>

#include "engine/math/math.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace zorvik::retention {

struct Popup {
    GameObject& root;  // fills the parent; the feature's controller goes here
    Image& card;
    Button& closeButton;
};

// The veil, a card of `size` with a coloured header carrying `title`, and a close button.
Popup BuildPopup(Transform& parent, const std::string& name, const std::string& title,
                 const Vec2& size, const Rgba& headerColor);

// A bar that only shows progress: a slider without a knob that a finger cannot move.
Slider& ProgressBar(Transform& parent, const std::string& name, const Vec2& size,
                    const Rgba& fillColor);

// A chunky button on a nine-sliced background with a translated label.
Button& LabelButton(Transform& parent, const std::string& name, const std::string& label,
                    const Vec2& size, const char* background, float fontSize = 64);

// A translated label in ink, or white with the ink outline.
Text& InkLabel(Transform& parent, const std::string& name, const std::string& phrase,
               float fontSize, const Vec2& size);
Text& WhiteLabel(Transform& parent, const std::string& name, const std::string& phrase,
                 float fontSize, const Vec2& size);

// A plain label whose text the feature sets while it runs.
Text& ValueText(Transform& parent, const std::string& name, float fontSize, const Vec2& size,
                bool onDark);

// A sprite of the atlas as an image that lets touches through.
Image& Icon(Transform& parent, const std::string& name, const char* sprite, const Vec2& size);

}  // namespace zorvik::retention
