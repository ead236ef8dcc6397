#pragma once
// The level's real-time waits on the local clock: the daily bonus's 12-hour wait, and, while the
// quests panel listens, the change of calendar day (the quests renew) with the time left to midnight.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/time/LocalClock.h"
#include "engine/time/Routine.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class ITimerObserver;

class ResetTimer : public engine::Component {
public:
    /// The calendar day changed since the last quest activity.
    engine::Event<> NeedReset;
    /// The daily bonus's wait is over.
    engine::Event<> DailBonusAvailable;

    static ResetTimer* Instance() { return _instance.Get(); }

    void StartDailyBonusTimer(const engine::LocalTime& lastBonusDate);
    void AddTimerObserver(ITimerObserver* observer);
    void RemoveTimerObserver(ITimerObserver* observer);
    void UpdateTimer();
    /// The local date now is past the last activity's (a clock set back is not a new day).
    bool GetNeedReset() const;
    /// Whether `now` lies on a later local day than `last`.
    static bool NeedResetBetween(const engine::LocalTime& last, const engine::LocalTime& now);
    /// Time to the next local midnight, "HH:mm:ss".
    static std::string GetTimer();
    void SetLastActivity(const engine::LocalTime& time) { _lastActivity = time; }
    const engine::LocalTime& LastActivity() const { return _lastActivity; }

    /// Local calendar day number of a moment (days since 1970-01-01, local).
    static int64_t LocalDay(const engine::LocalTime& time);

    static void Reflect(engine::TypeBuilder<ResetTimer>&) {}

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static engine::Routine DailyTimerProcess(engine::Ref<ResetTimer> self);
    static engine::Routine PrintTimer(engine::Ref<ResetTimer> self);

    std::vector<ITimerObserver*> _timerObservers;
    engine::LocalTime _lastActivity;
    engine::LocalTime _lastBonusDay;
    bool _resetSent = false;
    int _dailyOwner = 0;
    int _questsOwner = 0;
    static inline engine::Ref<ResetTimer> _instance;
};

}  // namespace game
