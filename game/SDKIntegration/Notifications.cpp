/*
 * Wraps the platform's notification service behind one shared component. Awake publishes the
 * instance and hands the service its channel; CreateNotify then fills in and schedules single
 * reminders, and ClearNotifications cancels them together.
 */
#include "game/SDKIntegration/Notifications.h"

#include "engine/core/Log.h"
#include "engine/platform/NotificationService.h"
#include "game/Frame/PlatformSelector.h"

namespace game {

void Notifications::Awake() {
    _instance.Reset(this);
    engine::NotificationService::Get().Initialize({{ChannelId, ChannelName, ChannelDescription}});
}

void Notifications::OnDestroy() {
    // A later instance may have taken over in its own Awake, so the shared reference is cleared
    // only while it still points here.
    if (_instance.Get() == this) _instance.Reset();
}

void Notifications::CreateNotify(const std::string& title, const std::string& body,
                                 const engine::LocalTime& date) {
    engine::NotificationService& service = engine::NotificationService::Get();
    auto notification = service.CreateNotification();
    // The service may return nothing, in which case the reminder is dropped with a log line and
    // the caller gets no signal.
    if (!notification) {
        engine::Log::Info("Notification not created. Do somthing");
        return;
    }
    notification->title = title;
    notification->body = body;
    notification->deliveryTime = date;
    // Platforms other than iOS get the Android icon.
    notification->smallIcon =
        PlatformSelector::PlatformType() == PlatformType::IOS ? IOSIconIdentifier : AndroidIconIdentifier;
    if (!service.Schedule(*notification)) {
        engine::Log::Warning("Notification not scheduled: " + title);
        return;
    }
    engine::Log::Info("Notification created. Notification time: {0}",
                      engine::LocalClock::FormatRoundTrip(date));
}

void Notifications::ClearNotifications() {
    engine::NotificationService::Get().CancelAll();
}

}  // namespace game
