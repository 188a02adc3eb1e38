#pragma once
// Sizes its own object to what the object's components ask for (a label's text, a layout group's
// children), on each axis where a fit is chosen.

#include "engine/core/component.h"
#include "engine/ui/layout_controller.h"

namespace zorvik {

class RectTransform;

class ContentSizeFitter : public Component, public LayoutController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    ContentSizeFitter();
    ~ContentSizeFitter() override;

    void SetLayout(int axis) override;
    std::size_t LayoutFingerprint() const override;
    bool ControlsSelf() const override { return true; }
    const Component& LayoutOwner() const override { return *this; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    RectTransform* _rect;
};

}  // namespace zorvik
