/*
 * Subscribes to the rating panel's review event from Start until OnDestroy and answers each raise
 * with a routine on this component that awaits two platform operations in turn.
 */
#include "game/retention/rate_us_handler.h"

#include "engine/services/review.h"
#include "game/retention/rate_us_panel.h"

namespace zorvik {

void RateUsHandler::Start() {
    RateUsPanel::OnStartReview.Subscribe(this, &RateUsHandler::StartReviewProcess);
}

void RateUsHandler::OnDestroy() {
    RateUsPanel::OnStartReview.Unsubscribe(this, &RateUsHandler::StartReviewProcess);
}

void RateUsHandler::StartReviewProcess() {
    ++_started;
    StartRoutine(*this, ReviewRoutine());
}

Routine RateUsHandler::ReviewRoutine() {
    // The operations live on the handler, and the waits look at them through it.
    _request = Review::RequestReviewFlow();
    co_await routine::WaitUntil([this] { return _request->IsDone(); });
    const auto info = _request->Result();
    // The result is empty when the request failed; such a flow adds to _started but not to
    // _launched.
    if (!info) co_return;
    ++_launched;
    _launch = Review::LaunchReviewFlow(*info);
    co_await routine::WaitUntil([this] { return _launch->IsDone(); });
}

}  // namespace zorvik
