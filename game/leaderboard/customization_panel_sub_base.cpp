/*
 * Shows or hides a tab by switching its body's object; without `content`, nothing happens.
 */
#include "game/leaderboard/customization_panel_sub_base.h"

namespace zorvik {

void CustomizationPanelSubBase::Activate() {
    if (content) content->gameObject.SetActive(true);
}

void CustomizationPanelSubBase::DeActivate() {
    if (content) content->gameObject.SetActive(false);
}

}  // namespace zorvik
