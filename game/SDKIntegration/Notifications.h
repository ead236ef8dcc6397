#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/time/LocalClock.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

/// The game's local reminders, on the platform's notification service: one channel ("Daily Reward"),
/// reminders scheduled and cancelled by the daily bonus.
class Notifications : public engine::Component {
public:
    static constexpr const char* AndroidIconIdentifier = "icon_andorid";
    static constexpr const char* IOSIconIdentifier = "icon_ios";
    static constexpr const char* ChannelId = "0";
    static constexpr const char* ChannelName = "Daily Reward";
    static constexpr const char* ChannelDescription = "Daily Reward Notification";

    static Notifications* Instance() { return _instance.Get(); }

    /// Schedules one reminder at `date` (local time).
    void CreateNotify(const std::string& title, const std::string& body, const engine::LocalTime& date);
    /// Cancels every scheduled reminder.
    void ClearNotifications();

    static void Reflect(engine::TypeBuilder<Notifications>&) {}

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<Notifications> _instance;
};

}  // namespace game
