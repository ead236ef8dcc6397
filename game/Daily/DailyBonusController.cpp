/*
 * Links the stored bonus record, the ResetTimer and the panel. At the start of a level it loads
 * the record, then either opens the panel at once or starts the timer and waits for its
 * announcement. It stops listening as soon as play begins. DailyBonusPanel calls OnCollectBonus
 * before it grants a reward; that call sets the next wait, renews the reminders and saves the
 * record.
 */
#include "game/Daily/DailyBonusController.h"

#include "engine/content/Reflection.h"
#include "engine/core/EventLog.h"
#include "engine/core/Log.h"
#include "game/Daily/DailyBonusPanel.h"
#include "game/Daily/ResetTimer.h"
#include "game/GameManager/GameController.h"
#include "game/GameManager/LevelController.h"
#include "game/GameManager/LevelManager.h"
#include "game/SDKIntegration/Notifications.h"
#include "game/Save/ClassSerializer.h"
#include "game/Save/SavePathsSettings.h"

namespace game {

namespace {
// Stored moments written here are local midnights, so adding this wait gives noon.
constexpr double kWaitSeconds = 12 * 3600.0;

engine::LocalTime Stored(const game::DailyBonusData& data) {
    if (auto t = engine::LocalClock::ParseRoundTrip(data.LastCollectBonusDate)) return *t;
    // The game writes only valid dates; a hand-edited one counts as yesterday's midnight (available).
    return engine::LocalClock::Now().LocalMidnight().AddSeconds(-86400.0);
}
}  // namespace

void DailyBonusController::Reflect(engine::TypeBuilder<DailyBonusController>& t) {
    t.Field("_dailyRewardNotification", &DailyBonusController::_dailyRewardNotification);
}

void DailyBonusController::Awake() {
    _instance.Reset(this);
    // The flag is static and outlives a controller, so each new one has to clear it.
    _isShown = false;
}

void DailyBonusController::OnDestroy() {
    Unsubscribe();
    if (_level) {
        _level->GameViewShown.Unsubscribe(this, &DailyBonusController::OnGameViewShown);
        _level->LevelStarted.Unsubscribe(this, &DailyBonusController::OnGameViewShown);
    }
    // A newer controller may already have registered itself; only the current holder clears the
    // reference.
    if (_instance.Get() == this) _instance.Reset(nullptr);
}

void DailyBonusController::EarlyStart() {
    LevelManager* manager = LevelManager::Instance();
    // On level 1 nothing is loaded or subscribed here, so the panel finds no data and IsAvailable
    // is false.
    if (!manager || manager->CurrentLevel() == 1) return;
    Load();
    _level.Reset(GameController::CurrentLevel());
    if (_level) {
        _level->GameViewShown.Subscribe(this, &DailyBonusController::OnGameViewShown);
        // The first touch leaves the menu too (the game view is also announced by the shop's start):
        // a bonus that comes due during play waits for the next level rather than covering the fight.
        _level->LevelStarted.Subscribe(this, &DailyBonusController::OnGameViewShown);
    }
}

// False without a record. The limit is inclusive: with today's midnight stored, the bonus is there
// from 12:00:00 on.
bool DailyBonusController::IsAvailable() const {
    return _data && engine::LocalClock::Now().utcTicks >= Stored(*_data).AddSeconds(kWaitSeconds).utcTicks;
}

void DailyBonusController::Load() {
    bool isLoaded = false;
    _data = ClassSerializer<game::DailyBonusData>::DeserializerClass(_saveName, isLoaded);
    // No record could be loaded, so a new one starts with yesterday's midnight. Its wait ended
    // yesterday at noon, which makes the bonus available right away.
    if (!isLoaded) {
        _data = std::make_unique<game::DailyBonusData>();
        _data->LastCollectBonusDate =
            engine::LocalClock::FormatRoundTrip(engine::LocalClock::Now().LocalMidnight().AddSeconds(-86400.0));
        if (SavePathsSettings* paths = SavePathsSettings::Instance())
            paths->AddPath(std::string(_savePath) + _saveName, _saveName);
        Save();
    } else if (!engine::LocalClock::ParseRoundTrip(_data->LastCollectBonusDate)) {
        // The unreadable text stays in the record until the next collection overwrites it; until
        // then Stored supplies the fallback moment.
        engine::Log::Warning("{0}: LastCollectBonusDate: \"{1}\" is not a local moment; the bonus counts as "
                             "not collected today",
                             saves::GetPath(_saveName), _data->LastCollectBonusDate);
    }
    const engine::LocalTime last = Stored(*_data);
    if (ResetTimer* timer = ResetTimer::Instance()) {
        // Subscribed before the timer is started below, so the announcement cannot come before
        // there is a listener.
        timer->DailBonusAvailable.Subscribe(this, &DailyBonusController::OnDailyBonusAvaliable);
        _listening = true;
    }
    // The timer runs only for a bonus still to come; one already due opens the panel directly.
    if (IsAvailable())
        OnDailyBonusAvaliable();
    else if (ResetTimer* timer = ResetTimer::Instance())
        timer->StartDailyBonusTimer(last);
}

void DailyBonusController::Save() {
    if (_data) ClassSerializer<game::DailyBonusData>::SerializeClass(*_data, _saveName);
}

void DailyBonusController::OnDailyBonusAvaliable() {
    if (!_data) return;
    // CollectedBonuses is the zero-based index of the last collected day, so 4 means all five days
    // are done and a new ladder begins. The choice is saved before the panel opens, so a restart
    // shows the same ladder and amounts.
    if (_data->CollectedBonuses >= 4 || !_data->HasPresset) {
        _data->SelectNewPreset();
        Save();
    }
    _isShown = true;
    // The event counts days from 1: with none collected the index is -1, and -1 + 2 gives day 1.
    engine::EventLog::Record("DailyBonusAvailable", {{"day", _data->CollectedBonuses + 2}});
    if (DailyBonusPanel* panel = DailyBonusPanel::Instance()) panel->Show();
}

// Handles both level events and drops both, so whichever comes first ends the listening for this
// level.
void DailyBonusController::OnGameViewShown() {
    if (_level) {
        _level->GameViewShown.Unsubscribe(this, &DailyBonusController::OnGameViewShown);
        _level->LevelStarted.Unsubscribe(this, &DailyBonusController::OnGameViewShown);
    }
    Unsubscribe();
}

void DailyBonusController::Unsubscribe() {
    // Makes repeated calls harmless: OnGameViewShown and OnDestroy both come through here.
    if (!_listening) return;
    _listening = false;
    if (ResetTimer* timer = ResetTimer::Instance())
        timer->DailBonusAvailable.Unsubscribe(this, &DailyBonusController::OnDailyBonusAvaliable);
}

void DailyBonusController::OnCollectBonus() {
    if (!_data) return;
    _isShown = false;
    // The reminders of an earlier collection give way to this one's.
    Notifications* notifications = Notifications::Instance();
    if (notifications) notifications->ClearNotifications();
    const engine::LocalTime now = engine::LocalClock::Now();
    const engine::LocalTime today = now.LocalMidnight();
    const engine::LocalTime tomorrow = today.AddSeconds(86400.0);
    const int64_t hour = (now.LocalTicks() - today.LocalTicks()) / (3600 * engine::LocalTime::TicksPerSecond);
    // The next wait starts at the midnight before the next noon. Collected at 09:30, hour is 9 and
    // the bonus renews at 12:00 today; collected at 15:00, hour is 15 and it renews at noon
    // tomorrow.
    const engine::LocalTime from = hour < 12 ? today : tomorrow;
    const auto remind = [&](const engine::LocalTime& at) {
        if (notifications)
            notifications->CreateNotify(_dailyRewardNotification.Title, _dailyRewardNotification.Body, at);
    };
    // Collected before noon: the bonus renews at noon today, and a reminder says so.
    if (hour < 12) remind(today.AddSeconds(kWaitSeconds));
    _data->LastCollectBonusDate = engine::LocalClock::FormatRoundTrip(from);
    if (ResetTimer* timer = ResetTimer::Instance()) timer->StartDailyBonusTimer(from);
    // Moves the ladder on in the same save as the new date, so the stored day and its wait stay in
    // step.
    _data->CollectedBonuses += 1;
    Save();
    // Noon of each of the next fifteen days.
    for (int day = 0; day < 15; ++day) remind(tomorrow.AddSeconds(day * 86400.0 + kWaitSeconds));
    engine::EventLog::Record("DailyReminder", {{"next", engine::LocalClock::FormatRoundTrip(from.AddSeconds(kWaitSeconds))},
                                               {"title", _dailyRewardNotification.Title}});
}

}  // namespace game
