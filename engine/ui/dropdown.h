#pragma once
// A choice among options. A tap opens the list of options over everything else on the canvas
// (a tap outside it closes it again); choosing an option sets the value, shows the option in the
// caption and raises onValueChanged. SetValueWithoutNotify shows a value without raising it.
//
// A value outside the options is kept as it is (and shows an empty caption), so a stored index
// that no option matches is not silently changed into another one.

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace zorvik {

class Dropdown : public Selectable, public PointerClickHandler {
public:
    struct OptionData {
        std::string text;
        const Sprite* image = nullptr;
    };

    std::vector<OptionData> options;
    Ref<Text> captionText;
    Ref<Image> captionImage;
    Event<int> onValueChanged;

    // The look of the opened list.
    float itemHeight = 96;
    float listFontSize = 40;
    Rgba listColor = Rgba::White();
    Rgba itemTextColor = Rgba::Hex(0x3a3552);
    Rgba selectedItemColor = Rgba::Hex(0xffe9a8);
    const Sprite* checkSprite = nullptr;

    int Value() const { return _value; }
    void SetValue(int value) { Set(value, true); }
    void SetValueWithoutNotify(int value) { Set(value, false); }
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();
    // Shows the current option in the caption.
    void RefreshShownValue();

    void Show();
    void Hide();
    bool IsExpanded() const { return bool(_list); }
    // The opened list's option buttons, in option order (empty while closed).
    std::vector<GameObject*> ItemObjects() const;

    void OnPointerClick(PointerEventData& data) override;

protected:
    void Start() override;
    void OnDisable() override;

private:
    void Set(int value, bool notify);
    void Choose(int index);
    void BuildItems(RectTransform& list);

    int _value = 0;
    Ref<GameObject> _blocker;
    Ref<GameObject> _list;
};

}  // namespace zorvik
