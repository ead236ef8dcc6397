#pragma once
// The seam to the phone's local-notification service: channels, notifications scheduled with a title,
// a body, a local delivery time and a small icon, and cancelling all of them. A phone build puts the
// platform's service behind it. FileNotificationService is the stand-in on this machine: the
// scheduled reminders are kept in "<data folder>/notifications.json", and reminders whose time has
// passed are logged as delivered (and dropped) when the service is initialised.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/time/LocalClock.h"

namespace engine {

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
};

/// One notification being made or scheduled.
struct LocalNotification {
    int id = 0;
    std::string title;
    std::string body;
    LocalTime deliveryTime;
    std::string smallIcon;
    std::string channel;
};

class NotificationService {
public:
    virtual ~NotificationService() = default;

    /// The service in use (a FileNotificationService until one is set).
    static NotificationService& Get();
    /// Puts `service` in use (null: back to the file stand-in).
    static void Use(std::unique_ptr<NotificationService> service);

    virtual void Initialize(const std::vector<NotificationChannel>& channels) = 0;
    /// A new empty notification on the first channel; none when the service can't make one.
    virtual std::optional<LocalNotification> CreateNotification() = 0;
    /// Schedules `notification` for its delivery time; false when it was refused.
    virtual bool Schedule(const LocalNotification& notification) = 0;
    virtual void CancelAll() = 0;
    /// The notifications scheduled now, in delivery order.
    virtual std::vector<LocalNotification> Scheduled() const = 0;
};

class FileNotificationService final : public NotificationService {
public:
    static constexpr const char* FileName = "notifications.json";

    void Initialize(const std::vector<NotificationChannel>& channels) override;
    std::optional<LocalNotification> CreateNotification() override;
    bool Schedule(const LocalNotification& notification) override;
    void CancelAll() override;
    std::vector<LocalNotification> Scheduled() const override;

    /// What "now" is for the delivery check (tests; the local clock otherwise).
    void SetClock(std::optional<LocalTime> now) { _now = now; }

private:
    /// Reads the file when the data folder changed since the last read.
    void Load() const;
    void Save() const;
    LocalTime Now() const;

    mutable std::vector<LocalNotification> _scheduled;
    mutable uint64_t _loadedGeneration = 0;
    mutable bool _loaded = false;
    std::vector<NotificationChannel> _channels;
    std::optional<LocalTime> _now;
    int _nextId = 1;
};

}  // namespace engine
