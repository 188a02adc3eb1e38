#pragma once
// Keeps at most one of its toggles on: switching one on switches the others off. Unless
// switching off is allowed, clicking the toggle that is on leaves it on.

#include <vector>

#include "engine/core/component.h"

namespace zorvik {

class Toggle;

class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    ~ToggleGroup() override;

    const std::vector<Toggle*>& Toggles() const { return _toggles; }
    bool AnyTogglesOn() const;

private:
    friend class Toggle;
    void Add(Toggle& toggle);
    void Remove(Toggle& toggle);
    void TurnOthersOff(Toggle& on, bool notify);

    std::vector<Toggle*> _toggles;
};

}  // namespace zorvik
