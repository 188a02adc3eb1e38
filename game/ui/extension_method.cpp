/*
 * Funnels clicks from separately registered buttons into one static event, keeping no state per
 * button.
 */
#include "game/ui/extension_method.h"

namespace zorvik {

void ExtensionMethod::PlayButtonClickSound(Button& button) {
    button.onClick.Subscribe(&ExtensionMethod::ClickButton);
}

void ExtensionMethod::ClickButton() {
    OnButtonClicked.Raise();
}

}  // namespace zorvik
