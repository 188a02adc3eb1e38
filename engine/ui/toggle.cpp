/*
 * Holds an on/off value and keeps the mark, the group and the listeners in step with it; clicks
 * and callers both change it through Set, which does nothing when the value stays the same.
 */
#include "engine/ui/toggle.h"

#include "engine/ui/toggle_group.h"

namespace zorvik {

Toggle::~Toggle() {
    if (_group) _group->Remove(*this);
}

void Toggle::Start() {
    Selectable::Start();
    ShowGraphic();
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (_group == group) return;
    if (_group) _group->Remove(*this);
    _group = group;
    if (_group) {
        _group->Add(*this);
        if (_isOn) _group->TurnOthersOff(*this, true);
    }
}

void Toggle::Set(bool on, bool notify) {
    if (on == _isOn) return;
    _isOn = on;
    // _isOn is already true here, so listeners of the toggles switched off see the new one on.
    if (on && _group) _group->TurnOthersOff(*this, notify);
    ShowGraphic();
    if (notify) onValueChanged.Raise(_isOn);
}

void Toggle::ShowGraphic() {
    if (Graphic* mark = graphic.Get()) mark->SetEnabled(_isOn);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    if (_isOn && _group && !_group->allowSwitchOff) return;
    SetIsOn(!_isOn);
}

}  // namespace zorvik
