#pragma once
// Keeps the player's graphics quality: stores the choice under "Quality" and announces it. The
// stored level is announced again whenever the controller is created, so it applies at every start.

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/ui/dropdown.h"
#include "game/feedback/graphic_quality.h"

namespace zorvik {

class GraphicQualityController : public Component {
public:
    // Three options in the order Low, Mid, High.
    Ref<Dropdown> dropdown;

    static inline Event<GraphicQuality> OnGraphicQualitySet;
    // The level set last.
    static inline GraphicQuality graphicQuality = GraphicQuality::Mid;

    static constexpr const char* kQualityKey = "Quality";

    // Stores the level, announces it, then remembers it.
    void UpdateQuality(GraphicQuality qualityLevel);
    // The dropdown's change notification: the option index is the level.
    void OnDropdownValueChanged(int optionIndex);
    // The level of a first start, before the player chose one: Mid, or Low on a software
    // rasteriser.
    static GraphicQuality DefaultQuality();

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace zorvik
