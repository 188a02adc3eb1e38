/*
 * Filters each Input phase's pointer events through a set of finger ids that outlives the frame.
 */
#include "app/console_input_gate.h"

#include "app/developer_overlay.h"
#include "engine/input/input.h"

namespace zorvik {

void ConsoleInputGate::OnFramePhase(FramePhase phase) {
    if (phase != FramePhase::Input) return;
    if (!_overlay.IsVisible()) {
        _consoleFingers.clear();
        return;
    }
    Input::DropPointerEvents([this](const PointerEvent& event) {
        if (event.kind == PointerEvent::Kind::Down && _overlay.Covers(event.position))
            _consoleFingers.insert(event.fingerId);
        // Read before the erase below, so the Up or Cancel that ends a console press is dropped
        // with the rest.
        const bool console = _consoleFingers.count(event.fingerId) > 0;
        if (event.kind == PointerEvent::Kind::Up || event.kind == PointerEvent::Kind::Cancel)
            _consoleFingers.erase(event.fingerId);
        return console;
    });
}

}  // namespace zorvik
