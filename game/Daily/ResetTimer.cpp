/*
 * Runs two separate countdowns as support routines, each keyed by the address of its own owner
 * member. The daily one checks once a second whether twelve hours have passed since the given
 * moment, announces the bonus and ends. The quests one runs while there are observers: it prints
 * the time left until local midnight and announces a change of local day. Both hold a Ref to the
 * timer and stop once it is gone.
 */
#include "game/Daily/ResetTimer.h"

#include <algorithm>
#include <cstdio>

#include "game/Daily/ITimerObserver.h"
#include "game/Frame/RoutineSupport.h"

namespace game {

namespace {
// Rounds down where plain division rounds toward zero: -7 / 3 is -2, while this gives -3. Moments
// before tick zero therefore still fall on the right day.
int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}
}  // namespace

int64_t ResetTimer::LocalDay(const engine::LocalTime& time) {
    return FloorDiv(time.LocalTicks(), engine::LocalTime::TicksPerDay);
}

void ResetTimer::Awake() {
    _instance.Reset(this);
    _lastActivity = engine::LocalClock::Now();
}

void ResetTimer::OnDestroy() {
    if (_instance.Get() == this) _instance.Reset(nullptr);
}

void ResetTimer::StartDailyBonusTimer(const engine::LocalTime& lastBonusDate) {
    _lastBonusDay = lastBonusDate;
    RoutineSupport::StartSupportRoutine(&_dailyOwner, "Daily",
                                        DailyTimerProcess(engine::Ref<ResetTimer>(this)));
}

void ResetTimer::AddTimerObserver(ITimerObserver* observer) {
    // A null or already registered observer is ignored, so nobody is printed to twice per pass.
    if (!observer ||
        std::find(_timerObservers.begin(), _timerObservers.end(), observer) != _timerObservers.end())
        return;
    _timerObservers.push_back(observer);
    // Only the first observer starts the routine; later ones join the one already running.
    if (_timerObservers.size() == 1) {
        _resetSent = false;
        RoutineSupport::StartSupportRoutine(&_questsOwner, "Quests",
                                            PrintTimer(engine::Ref<ResetTimer>(this)));
    }
}

void ResetTimer::RemoveTimerObserver(ITimerObserver* observer) {
    auto it = std::find(_timerObservers.begin(), _timerObservers.end(), observer);
    if (it == _timerObservers.end()) return;
    _timerObservers.erase(it);
    if (_timerObservers.empty() && !RoutineSupport::IsDestroyed())
        RoutineSupport::StopSupportRoutine(&_questsOwner);
}

void ResetTimer::UpdateTimer() {
    // A fresh count: the next day change is told again. The running routine is kept rather than
    // replaced, since this is called from inside its own NeedReset.
    _resetSent = false;
    if (!_timerObservers.empty() && !RoutineSupport::IsRunning(&_questsOwner))
        RoutineSupport::StartSupportRoutine(&_questsOwner, "Quests",
                                            PrintTimer(engine::Ref<ResetTimer>(this)));
}

// Compares calendar days, not elapsed time: 23:59 to 00:01 counts as a change, 00:01 to 23:59 of
// the same day does not. A clock moved back to an earlier day gives false.
bool ResetTimer::NeedResetBetween(const engine::LocalTime& last, const engine::LocalTime& now) {
    return LocalDay(now) > LocalDay(last);
}

bool ResetTimer::GetNeedReset() const {
    return NeedResetBetween(_lastActivity, engine::LocalClock::Now());
}

std::string ResetTimer::GetTimer() {
    const engine::LocalTime now = engine::LocalClock::Now();
    // Time to the next local midnight. At 22:30:15 there are 5385 seconds left, printed as
    // 01:29:45.
    const int64_t left = now.LocalMidnight().AddSeconds(86400.0).utcTicks - now.utcTicks;
    const int64_t seconds = std::max<int64_t>(0, left / engine::LocalTime::TicksPerSecond);
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600 % 24),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return text;
}

engine::Routine ResetTimer::DailyTimerProcess(engine::Ref<ResetTimer> self) {
    while (self) {
        if (engine::LocalClock::Now().utcTicks >= self->_lastBonusDay.AddSeconds(12 * 3600.0).utcTicks) {
            self->DailBonusAvailable.Invoke();
            co_return;
        }
        co_await engine::WaitForSeconds(1.0f);
    }
}

engine::Routine ResetTimer::PrintTimer(engine::Ref<ResetTimer> self) {
    while (self) {
        if (!self->_resetSent && self->GetNeedReset()) {
            // Set before the call, because a handler may call UpdateTimer, which clears the flag;
            // set afterwards, it would undo that.
            self->_resetSent = true;
            self->NeedReset.Invoke();
            // A handler may have destroyed the timer, so the reference is tested before it is used
            // again.
            if (!self) co_return;
        }
        const std::string text = GetTimer();
        // The loop walks a copy, since an observer may add or remove itself from inside
        // OnTimerPrint and change the list.
        const auto observers = self->_timerObservers;
        for (ITimerObserver* o : observers)
            o->OnTimerPrint(text);
        co_await engine::WaitForSeconds(0.2f);
    }
}

}  // namespace game
