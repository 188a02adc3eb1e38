#pragma once
// One choice in the profile editor's avatar or flag grid: the picture, its place in the list and
// the marker that shows it is the current choice.

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

namespace zorvik {

class CountryButton : public Component {
public:
    Event<CountryButton&> onSelected;
    GameObject* selected = nullptr;
    Ref<Image> icon;
    Ref<Button> button;
    int index = 0;

    // The press: marks itself, then tells its tab.
    void SelectCountry();
    // Shows or hides the marker.
    void SetActive(bool isActive);
    void SetIcon(const Sprite* image);
    void SetIndex(int newIndex) { index = newIndex; }
    const Sprite* Picture() const { return icon ? icon->sprite : nullptr; }
    bool IsMarked() const { return selected && selected->IsActiveSelf(); }

protected:
    void Awake() override;
};

}  // namespace zorvik
