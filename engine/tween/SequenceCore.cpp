// The sequence's timeline: children and callbacks at start times, started in start order so each reads its
// start value after the earlier ones wrote theirs, applied at the eased local time, sent back on a restart
// loop so the next loop replays them; rotations take the shortest arc.
#include "engine/tween/SequenceCore.h"

#include <algorithm>

#include "engine/tween/ValueTweener.h"

namespace engine::detail {

Quaternion TweenLerp(const Quaternion& a, const Quaternion& b, float p) {
    // Shortest path; eases that overshoot (back, elastic) extrapolate along the same arc.
    Quaternion to = glm::dot(a, b) < 0 ? -b : b;
    if (p >= 0 && p <= 1) return glm::normalize(glm::slerp(a, to, p));
    const Quaternion step = to * glm::inverse(a);
    const float angle = glm::angle(step);
    const Vector3 axis = angle > 1e-6f ? glm::axis(step) : Vector3(0, 0, 1);
    return glm::normalize(glm::angleAxis(angle * p, axis) * a);
}

bool SequenceCore::Insert(float start, std::shared_ptr<TweenCore> tween) {
    if (!tween || !tween->active || tween->sequenced || tween.get() == this || started) return false;
    tween->sequenced = true;
    tween->playing = true;
    if (tween->loops < 0) tween->loops = 1;  // an endless child would never let the sequence end
    if (start < 0) start = 0;
    _duration = std::max(_duration, start + tween->SpanInSequence());
    _lastStart = start;
    _entries.push_back({start, std::move(tween), nullptr, false});
    return true;
}

void SequenceCore::InsertCallback(float start, std::function<void()> callback) {
    if (started) return;
    if (start < 0) start = 0;
    _duration = std::max(_duration, start);
    _entries.push_back({start, nullptr, std::move(callback), false});
}

void SequenceCore::PrependInterval(float seconds) {
    if (seconds <= 0 || started) return;
    for (Entry& e : _entries)
        e.start += seconds;
    _duration += seconds;
    _lastStart += seconds;
}

void SequenceCore::Startup() {
    if (relative)
        for (Entry& e : _entries)
            if (e.tween) e.tween->relative = true;
    // Children are placed by start time so a later step's start value is read after the earlier one.
    std::stable_sort(_entries.begin(), _entries.end(),
                     [](const Entry& a, const Entry& b) { return a.start < b.start; });
}

float SequenceCore::Local(float loopTime) const {
    if (_duration <= 0) return loopTime;
    return EaseValue(ease == Ease::Unset ? Ease::Linear : ease, loopTime / _duration) * _duration;
}

void SequenceCore::ApplyAt(float loopTime, float previousLoopTime) {
    const float now = Local(loopTime);
    const float before = Local(previousLoopTime);
    const bool forward = now >= before;
    auto visit = [&](Entry& e) {
        if (e.tween) {
            if (!e.tween->active || e.tween->TargetGone()) return;
            if (now < e.start && !e.reached) return;
            TweenCore& c = *e.tween;
            const float local = now - e.start - c.delay;
            const float span = c.FullDuration();
            const bool wasDone = c.elapsed >= span;
            const float next = std::clamp(local, 0.0f, span);
            // A child whose position doesn't change is left alone, so it can't undo a later one.
            if (e.reached && c.started && next == c.elapsed) return;
            e.reached = true;
            c.elapsed = next;
            c.GotoElapsed(c.elapsed);
            if (!wasDone && c.elapsed >= span && forward && c.onComplete) c.onComplete();
        } else if (e.callback) {
            const bool crossed =
                forward ? (e.start > before || (before == 0 && e.start == 0 && now > 0)) && e.start <= now
                        : e.start < before && e.start >= now;
            if (crossed && !silent) e.callback();
        }
    };
    if (forward) {
        for (Entry& e : _entries)
            visit(e);
    } else {
        for (auto it = _entries.rbegin(); it != _entries.rend(); ++it)
            visit(*it);
    }
}

void SequenceCore::OnSkipTo(float loopTime) {
    // A restarting loop jumps back to its start: children go back too, so the next loop replays them.
    const float now = Local(loopTime);
    for (auto it = _entries.rbegin(); it != _entries.rend(); ++it)
        if (it->tween && it->reached && it->tween->active && !it->tween->TargetGone()) {
            TweenCore& c = *it->tween;
            c.elapsed = std::clamp(now - it->start - c.delay, 0.0f, c.FullDuration());
            c.GotoElapsed(c.elapsed);
        }
}

}  // namespace engine::detail
