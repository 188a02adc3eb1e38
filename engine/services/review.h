#pragma once
// The platform's in-app review: request a review flow, then launch it with what the request gave.
// Both are asynchronous; a caller (a routine) waits until the operation IsDone(). This is the
// in-process backend: each operation completes on a later frame than the one it was started in,
// and every launch is recorded and reported in the log as opening nothing (the desktop has no
// review dialog to show).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/clock.h"

namespace zorvik {

class Review {
public:
    // What a successful request hands to the launch.
    struct ReviewInfo {
        int token = 0;
    };

    class Operation {
    public:
        // True from the first frame after the one it was started in.
        bool IsDone() const;
        // The platform's error code once done; 0 when it succeeded.
        int Error() const { return IsDone() ? _error : 0; }
        bool Succeeded() const { return IsDone() && _error == 0; }

    private:
        friend class Review;
        long long _startFrame = 0;
        int _error = 0;
    };

    class RequestOperation : public Operation {
    public:
        // The review info once the request succeeded.
        std::optional<ReviewInfo> Result() const;

    private:
        friend class Review;
        ReviewInfo _info;
    };

    using LaunchOperation = Operation;

    struct Launch {
        DateTime time;
        int token = 0;
    };

    static std::shared_ptr<const RequestOperation> RequestReviewFlow();
    // Launching with info that no request gave fails with an error.
    static std::shared_ptr<const LaunchOperation> LaunchReviewFlow(const ReviewInfo& info);

    // Every launch of this run, oldest first.
    static const std::vector<Launch>& Launches();
    // The next request fails with `code` (tests; 0 lets it succeed again).
    static void FailNextRequest(int code);
    static void Reset();
};

}  // namespace zorvik
