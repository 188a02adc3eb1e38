/*
 * Settles once per frame whether to draw; a held frame leaves a pending request standing.
 */
#include "engine/core/redraw.h"

namespace zorvik {

void Redraw::Decide() {
    _drawing = !_held && (!_onlyOnChange || _requested);
    if (_drawing) _requested = false;
    _held = false;
}

void Redraw::Reset() {
    _requested = true;
    _held = false;
    _drawing = true;
}

}  // namespace zorvik
