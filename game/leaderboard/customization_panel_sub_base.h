#pragma once
// One tab of the profile editor: its body is shown and hidden as the tab is opened and left.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/rect_transform.h"

namespace zorvik {

class CustomizationPanelSubBase : public Component {
public:
    Ref<RectTransform> content;

    void Activate();
    void DeActivate();
};

}  // namespace zorvik
