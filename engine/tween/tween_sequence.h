#pragma once
// A timeline of tweens, intervals and callbacks, itself a tween (it can loop, be delayed, nested in
// another sequence, killed). Steps are laid out while the sequence is built; once it has started,
// further additions are refused. A tween added to a sequence is run by it from then on; set the
// tween's own options (delay, loops, ease) before adding it. Endless loops inside a sequence count
// as one pass. Each callback fires exactly once per pass of the sequence, however large a frame.
// The sequence's own time runs linearly (its ease is ignored), and Incremental loops replay it like
// Restart.

#include "engine/tween/tween_handle.h"

namespace zorvik {

class Sequence : public BasicTween<Sequence> {
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<detail::TweenState> state) : BasicTween(std::move(state)) {}

    // At the current end of the sequence.
    Sequence& Append(const Tween& tween);
    // At the start, pushing everything else back by its length.
    Sequence& Prepend(const Tween& tween);
    // At the same time as the last step appended, prepended, joined or inserted.
    Sequence& Join(const Tween& tween);
    // At `seconds` from the start of the sequence.
    Sequence& Insert(float seconds, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float seconds, std::function<void()> callback);
};

inline Tween::Tween(const Sequence& sequence) : BasicTween(sequence.State()) {}

}  // namespace zorvik
