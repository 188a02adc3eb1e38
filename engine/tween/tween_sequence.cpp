/*
 * Passes each building call on a Sequence handle to the SequenceState behind it, which does the
 * layout, and returns the handle so that calls chain; an empty handle ignores them.
 */
#include "engine/tween/tween_sequence.h"

#include "engine/tween/sequence_state.h"

namespace zorvik {

namespace {
// The cast is unchecked: whatever constructs a Sequence must hand it a SequenceState, because the
// constructor takes any TweenState.
detail::SequenceState* AsSequence(const std::shared_ptr<detail::TweenState>& state) {
    return static_cast<detail::SequenceState*>(state.get());
}
}  // namespace

Sequence& Sequence::Append(const Tween& tween) {
    // A Sequence passed here converts to a Tween that shares its state, which is how sequences
    // nest.
    if (_state) AsSequence(_state)->Append(tween.State());
    return *this;
}

Sequence& Sequence::Prepend(const Tween& tween) {
    if (_state) AsSequence(_state)->Prepend(tween.State());
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (_state) AsSequence(_state)->Join(tween.State());
    return *this;
}

Sequence& Sequence::Insert(float seconds, const Tween& tween) {
    if (_state) AsSequence(_state)->Insert(seconds, tween.State());
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (_state) AsSequence(_state)->AppendInterval(seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (_state) AsSequence(_state)->PrependInterval(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (_state) AsSequence(_state)->AppendCallback(std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float seconds, std::function<void()> callback) {
    if (_state) AsSequence(_state)->InsertCallback(seconds, std::move(callback));
    return *this;
}

}  // namespace zorvik
