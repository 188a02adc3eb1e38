#pragma once
// The run state of a sequence: its steps laid out on a timeline, and which of them the current pass
// has already reached. Engine-internal.

#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/tween_state.h"

namespace zorvik::detail {

class SequenceState final : public TweenState {
public:
    SequenceState() { ease = Ease::Linear; }

    bool Append(std::shared_ptr<TweenState> tween);
    bool Prepend(std::shared_ptr<TweenState> tween);
    bool Join(std::shared_ptr<TweenState> tween);
    bool Insert(double at, std::shared_ptr<TweenState> tween);
    bool AppendInterval(double seconds);
    bool PrependInterval(double seconds);
    bool InsertCallback(double at, std::function<void()> callback);
    bool AppendCallback(std::function<void()> callback) {
        return InsertCallback(duration, std::move(callback));
    }

    void Rewind() override;
    void ShowStart() override;
    void Release() override;
    // Kills the steps (nested ones included) on `on`, leaving the rest of the sequence running.
    int KillStepsOn(const TweenTarget& on, bool complete);
    bool IsLocked() const { return IsStarted() || IsKilled() || IsComplete(); }

protected:
    void Capture() override;
    void RenderPass(int pass, double local, double fraction) override;
    void OnKilled(bool silently) override;

private:
    struct Step {
        std::shared_ptr<TweenState> tween;  // null for a callback
        std::function<void()> callback;
        double at = 0;
        double span = 0;
        bool reached = false;  // the pass has reached it (a callback: fired)
        bool atEnd = false;    // run to its end in this pass
        bool atStart = false;  // wound back to its start in this pass
    };

    bool Adopt(const std::shared_ptr<TweenState>& tween);
    void Place(std::shared_ptr<TweenState> tween, double at);
    void Shift(double seconds);
    bool PassRunsForward(int pass) const;
    void BeginPass(int pass);
    // Moves every step to sequence time `to` within the current pass, in time order (reverse order
    // when running backwards), firing the callbacks crossed.
    void Seek(double to, bool forward);
    void SeekStep(Step& step, double to, bool forward);

    std::vector<Step> _steps;
    double _lastAt = 0;
    double _cursor = 0;  // where the current pass stands, in sequence time
    int _pass = -1;
};

}  // namespace zorvik::detail
