#pragma once
// An on/off widget: a click flips it, its `graphic` (a check mark) shows while it is on, and its
// listeners hear every change of value. In a ToggleGroup at most one toggle is on.

#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace zorvik {

class ToggleGroup;

class Toggle : public Selectable, public PointerClickHandler {
public:
    Ref<Graphic> graphic;
    Event<bool> onValueChanged;

    ~Toggle() override;

    bool IsOn() const { return _isOn; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    ToggleGroup* Group() const { return _group; }
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& data) override;

protected:
    void Start() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowGraphic();

    bool _isOn = false;
    ToggleGroup* _group = nullptr;
};

}  // namespace zorvik
