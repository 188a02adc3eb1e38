#pragma once
// Base of every screen and overlay. A panel is shown by activating its object and letting the
// pointer in, hidden by shutting the pointer out and deactivating the object; listeners hear both.
// Overrides of OnShowPanel / OnHidePanel call the base first and then add their own steps.

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace zorvik {

class UIPanel : public Component {
public:
    // Which way a horizontal slide goes: "In" ends centred, "Out" starts centred.
    enum class UIMoveDirection { LeftIn = 0, RightIn = 1, LeftOut = 2, RightOut = 3 };

    // Place among sibling panels that a tab bar switches between (it picks the slide direction).
    int order = 0;

    Event<> OnPanelShown;
    Event<> OnPanelHidden;

    bool IsShown() const { return _isShown; }

    void ShowPanel();
    // `faded` tells a hide by the currency-bar rule (true) from an ordinary one (false).
    void HidePanel(bool faded);

    virtual void OnShowPanel();
    virtual void OnHidePanel(bool faded);
    void SetInteractions();

    // The group on the panel's own object, found on first use (and added if the object has none).
    zorvik::CanvasGroup& CanvasGroup();
    RectTransform& PanelRect();

    // Slides the panel across its own width in 0.25 s; showing and hiding stay with the caller.
    void MovePanel(UIMoveDirection direction);

private:
    bool _isShown = false;
    zorvik::CanvasGroup* _canvasGroup = nullptr;
};

}  // namespace zorvik
