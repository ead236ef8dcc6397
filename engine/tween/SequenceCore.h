#pragma once
// A sequence's timeline: child tweens and callbacks at start times, eased as a whole.
#include <memory>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace engine::detail {

class SequenceCore final : public TweenCore {
public:
    struct Entry {
        float start = 0;
        std::shared_ptr<TweenCore> tween;  // null for a callback
        std::function<void()> callback;
        bool reached = false;  // the child has been moved at least once
    };

    float Duration() const override { return _duration; }
    /// Adds a child at `start`; returns false when it can't be nested (killed, already nested).
    bool Insert(float start, std::shared_ptr<TweenCore> tween);
    void InsertCallback(float start, std::function<void()> callback);
    void Append(std::shared_ptr<TweenCore> tween) { Insert(_duration, std::move(tween)); }
    void Join(std::shared_ptr<TweenCore> tween) { Insert(_lastStart, std::move(tween)); }
    void AppendInterval(float seconds) { _duration += seconds > 0 ? seconds : 0; }
    void PrependInterval(float seconds);
    const std::vector<Entry>& Entries() const { return _entries; }

protected:
    void Startup() override;
    void ApplyAt(float loopTime, float previousLoopTime) override;
    void OnSkipTo(float loopTime) override;

private:
    float Local(float loopTime) const;
    std::vector<Entry> _entries;
    float _duration = 0;
    float _lastStart = 0;
};

}  // namespace engine::detail
