#pragma once
// A label that shows a phrase in the player's language. The screens are built before the scene
// wakes and reads the device's language, so the label translates each time it comes on screen
// rather than once when it is made. A phrase that no table has shows as it is written.

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace zorvik {

class LocalizedText : public Component {
public:
    Ref<Text> text;
    std::string phrase;

    // Puts a LocalizedText for `phrase` on the label's object and shows the phrase at once.
    static LocalizedText& Attach(Text& label, std::string phrase);
    // The same for the first label under `widget` (a button's caption); nothing without one.
    static void AttachToLabel(Component& widget, std::string phrase);

    void Refresh();

protected:
    void OnEnable() override { Refresh(); }
};

}  // namespace zorvik
