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
    const auto request = Review::RequestReviewFlow();
    co_await routine::WaitUntil([request] { return request->IsDone(); });
    const auto info = request->Result();
    if (!info) co_return;
    ++_launched;
    const auto launch = Review::LaunchReviewFlow(*info);
    co_await routine::WaitUntil([launch] { return launch->IsDone(); });
}

}  // namespace zorvik
