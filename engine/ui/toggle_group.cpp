/*
 * Keeps plain pointers to its toggles and switches the others off when one comes on; toggles join
 * and leave through Toggle::SetGroup and their destructor.
 */
#include "engine/ui/toggle_group.h"

#include <algorithm>

#include "engine/ui/toggle.h"

namespace zorvik {

ToggleGroup::~ToggleGroup() {
    // Keeps a toggle that outlives the group from calling Remove on it.
    for (Toggle* toggle : _toggles) toggle->_group = nullptr;
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(_toggles.begin(), _toggles.end(), [](const Toggle* t) { return t->IsOn(); });
}

void ToggleGroup::Add(Toggle& toggle) {
    if (std::find(_toggles.begin(), _toggles.end(), &toggle) == _toggles.end())
        _toggles.push_back(&toggle);
}

void ToggleGroup::Remove(Toggle& toggle) {
    std::erase(_toggles, &toggle);
}

void ToggleGroup::TurnOthersOff(Toggle& on, bool notify) {
    // Loops over a copy because a listener may call SetGroup, which changes _toggles.
    for (Toggle* other : std::vector<Toggle*>(_toggles)) {
        if (other == &on || !other->_isOn) continue;
        other->_isOn = false;
        other->ShowGraphic();
        if (notify) other->onValueChanged.Raise(false);
    }
}

}  // namespace zorvik
