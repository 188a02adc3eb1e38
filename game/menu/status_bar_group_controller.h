#pragma once
// Freezes the layout of a row of status widgets each time its panel is shown: the row's layout
// group and size fitter lay it out once at the show, so the row fits the widgets that are there
// then, and are switched off again, so that widgets pulsing or counting up later do not make their
// neighbours jump.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/horizontal_layout_group.h"
#include "game/ui/ui_panel.h"

namespace zorvik {

class StatusBarGroupController : public Component {
public:
    Ref<UIPanel> parentPanel;
    Ref<HorizontalLayoutGroup> horizontalLayoutGroup;
    Ref<ContentSizeFitter> contentSizeFitter;

    void Activate();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void SetLayoutEnabled(bool enabled);
};

}  // namespace zorvik
