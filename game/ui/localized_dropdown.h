#pragma once
// The options of a dropdown as phrases in the player's language, translated each time the
// dropdown comes on screen (see LocalizedText). The chosen index is left as it is.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/dropdown.h"

namespace zorvik {

class LocalizedDropdown : public Component {
public:
    Ref<Dropdown> dropdown;
    // One phrase per option, in option order.
    std::vector<std::string> phrases;

    // Puts a LocalizedDropdown with the dropdown's current option texts as phrases on its
    // object and shows them at once.
    static LocalizedDropdown& Attach(Dropdown& list);

    void Refresh();

protected:
    void OnEnable() override { Refresh(); }
};

}  // namespace zorvik
