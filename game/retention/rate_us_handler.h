#pragma once
// Runs the platform's review flow when the rating prompt asks for it: request a flow, then launch
// it with what the request gave. A failed request ends quietly; the launch's outcome is not read.

#include <memory>

#include "engine/core/component.h"
#include "engine/routine/routine.h"
#include "engine/services/review.h"

namespace zorvik {

class RateUsHandler : public Component {
public:
    void StartReviewProcess();
    // Flows started and launches handed to the platform, for the developer and the tests.
    int ReviewsStarted() const { return _started; }
    int ReviewsLaunched() const { return _launched; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Routine ReviewRoutine();

    int _started = 0;
    int _launched = 0;
    std::shared_ptr<const Review::RequestOperation> _request;
    std::shared_ptr<const Review::LaunchOperation> _launch;
};

}  // namespace zorvik
