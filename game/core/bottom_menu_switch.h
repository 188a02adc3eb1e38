#pragma once
// What the feature switches ask of the bottom menu when a build has none: take the bar out and
// show the main menu page on its own. The bar's controller answers it; the switches find it on the
// bar's object or below without knowing the menu's classes.

namespace zorvik {

class BottomMenuSwitch {
public:
    virtual ~BottomMenuSwitch() = default;
    virtual void DisablePanel() = 0;
};

}  // namespace zorvik
