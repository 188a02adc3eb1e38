#include "engine/services/review.h"

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace zorvik {

namespace {

// Codes as the platform's review API reports them.
constexpr int kInvalidRequest = -2;

struct State {
    std::vector<Review::Launch> launches;
    int nextToken = 1;
    int firstValidToken = 1;  // info from before a reset is no longer valid
    int failNext = 0;
};

State& Current() {
    static State state;
    return state;
}

}  // namespace

bool Review::Operation::IsDone() const {
    return Time::FrameCount() > _startFrame;
}

std::optional<Review::ReviewInfo> Review::RequestOperation::Result() const {
    if (!Succeeded()) return std::nullopt;
    return _info;
}

std::shared_ptr<const Review::RequestOperation> Review::RequestReviewFlow() {
    State& state = Current();
    auto operation = std::make_shared<RequestOperation>();
    operation->_startFrame = Time::FrameCount();
    operation->_error = state.failNext;
    state.failNext = 0;
    if (operation->_error == 0) operation->_info.token = state.nextToken++;
    return operation;
}

std::shared_ptr<const Review::LaunchOperation> Review::LaunchReviewFlow(const ReviewInfo& info) {
    State& state = Current();
    auto operation = std::make_shared<LaunchOperation>();
    operation->_startFrame = Time::FrameCount();
    if (info.token < state.firstValidToken || info.token >= state.nextToken) {
        operation->_error = kInvalidRequest;
        return operation;
    }
    state.launches.push_back({Clock::Now(), info.token});
    // Nothing to open here: say so, so that a developer pressing five stars knows why no dialog
    // came up.
    Log::Info("review: no review dialog exists on this device; nothing was opened");
    return operation;
}

const std::vector<Review::Launch>& Review::Launches() {
    return Current().launches;
}

void Review::FailNextRequest(int code) {
    Current().failNext = code;
}

void Review::Reset() {
    State& state = Current();
    state.launches.clear();
    state.failNext = 0;
    state.firstValidToken = state.nextToken;
}

}  // namespace zorvik
