/*
 * Measures the label's laid-out text each LateUpdate and sets the pill's height from it.
 */
#include "game/ui/label_pill.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace zorvik {

void LabelPill::Fit() {
    Text* text = label.Get();
    if (!text) return;
    RectTransform& pill = RectTransform::Ensure(gameObject);
    // With the default padding, text 80 high gives 116, while text 20 high gives 56 and is raised
    // to 62.
    const float height = std::max(minHeight, text->Layout().size.y + 2 * padding);
    if (pill.SizeDelta().y != height) pill.SetSizeDelta({pill.SizeDelta().x, height});
}

}  // namespace zorvik
