// The file stand-in for notifications: reloads "notifications.json" when the data folder changes, sets a
// damaged file aside as ".damaged", logs and drops reminders already due at start, keeps the rest sorted
// by time and hands out rising ids (past the largest, the lowest one no kept reminder holds).
#include "engine/platform/NotificationService.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/EventLog.h"
#include "engine/core/Log.h"
#include "engine/storage/AtomicWrite.h"
#include "engine/storage/DataFolder.h"

namespace engine {

namespace {
std::unique_ptr<NotificationService>& Current() {
    static std::unique_ptr<NotificationService> service;
    return service;
}
}  // namespace

NotificationService& NotificationService::Get() {
    auto& s = Current();
    if (!s) s = std::make_unique<FileNotificationService>();
    return *s;
}

void NotificationService::Use(std::unique_ptr<NotificationService> service) {
    Current() = service ? std::move(service) : std::make_unique<FileNotificationService>();
}

LocalTime FileNotificationService::Now() const {
    return _now ? *_now : LocalClock::Now();
}

void FileNotificationService::Load() const {
    if (_loaded && _loadedGeneration == DataFolder::Generation()) return;
    _loaded = true;
    _loadedGeneration = DataFolder::Generation();
    _scheduled.clear();
    std::filesystem::path path;
    try {
        path = DataFolder::File(FileName);
    } catch (const DataFolderError& e) {
        Log::Error(e.what());
        return;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) return;  // nothing scheduled yet
    std::stringstream text;
    text << in.rdbuf();
    const nlohmann::json root = nlohmann::json::parse(text.str(), nullptr, false);
    const auto damaged = [&](const std::string& why) {
        // Reminders are not progress, but the file is still kept for a look rather than overwritten.
        std::error_code ec;
        std::filesystem::path aside = path;
        aside += ".damaged";
        std::filesystem::rename(path, aside, ec);
        Log::Warning("{0} can't be read ({1}); no reminders are scheduled{2}", path.string(), why,
                     ec ? std::string() : ", the file is kept as " + aside.string());
        _scheduled.clear();
    };
    if (!root.is_object() || !root.contains("notifications") || !root["notifications"].is_array())
        return damaged("not a list of notifications");
    for (const auto& n : root["notifications"]) {
        if (!n.is_object() || !n.value("time", nlohmann::json()).is_string()) return damaged("a bad entry");
        const auto when = LocalClock::ParseRoundTrip(n["time"].get<std::string>());
        if (!when) return damaged("a bad time");
        LocalNotification item;
        // A hand-edited file may hold anything under a key: a wrong kind is a damaged file, never an
        // exception out of the loader (nor a number too large for an id).
        const auto id = n.find("id");
        if (id != n.end()) {
            if (!id->is_number_integer() || *id < 0 || *id >= std::numeric_limits<int>::max())
                return damaged("an id that is not a whole number from 0 to " +
                               std::to_string(std::numeric_limits<int>::max() - 1));
            item.id = id->get<int>();
        }
        const auto text = [&](const char* key, std::string& into) {
            const auto v = n.find(key);
            if (v == n.end()) return true;
            if (!v->is_string()) return false;
            into = v->get<std::string>();
            return true;
        };
        if (!text("title", item.title) || !text("body", item.body) || !text("icon", item.smallIcon) ||
            !text("channel", item.channel))
            return damaged("a title, body, icon or channel that is not text");
        item.deliveryTime = *when;
        _scheduled.push_back(std::move(item));
    }
}

void FileNotificationService::Save() const {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& n : _scheduled) {
        list.push_back({{"id", n.id},
                        {"title", n.title},
                        {"body", n.body},
                        {"time", LocalClock::FormatRoundTrip(n.deliveryTime)},
                        {"icon", n.smallIcon},
                        {"channel", n.channel}});
    }
    nlohmann::ordered_json root;
    root["notifications"] = std::move(list);
    try {
        if (WriteResult r = AtomicWrite(DataFolder::File(FileName), root.dump(2)); !r)
            Log::Error("The reminders are not kept: " + r.message);
    } catch (const DataFolderError& e) {
        Log::Error(e.what());
    }
}

void FileNotificationService::Initialize(const std::vector<NotificationChannel>& channels) {
    _channels = channels;
    _loaded = false;
    Load();
    // What a phone would have shown while the game was away.
    const LocalTime now = Now();
    const auto due = [&](const LocalNotification& n) { return n.deliveryTime.utcTicks <= now.utcTicks; };
    bool dropped = false;
    for (const auto& n : _scheduled) {
        if (!due(n)) continue;
        dropped = true;
        Log::Info("Notification delivered: {0} ({1})", n.title, LocalClock::FormatRoundTrip(n.deliveryTime));
        EventLog::Record(
            "NotificationDelivered",
            {{"id", n.id}, {"title", n.title}, {"time", LocalClock::FormatRoundTrip(n.deliveryTime)}});
    }
    if (dropped) {
        std::erase_if(_scheduled, due);
        Save();
    }
    for (const auto& n : _scheduled)
        _nextId = std::max(_nextId, n.id + 1);
}

std::optional<LocalNotification> FileNotificationService::CreateNotification() {
    LocalNotification n;
    if (_nextId < std::numeric_limits<int>::max()) {
        n.id = _nextId++;
    } else {
        // A file may carry ids up to the largest: past it the lowest one no kept reminder holds is taken.
        Load();
        n.id = 0;
        while (std::any_of(_scheduled.begin(), _scheduled.end(), [&](const auto& s) { return s.id == n.id; }))
            ++n.id;
    }
    n.channel = _channels.empty() ? std::string() : _channels.front().id;
    return n;
}

bool FileNotificationService::Schedule(const LocalNotification& notification) {
    Load();
    _scheduled.push_back(notification);
    std::stable_sort(_scheduled.begin(), _scheduled.end(), [](const auto& a, const auto& b) {
        return a.deliveryTime.utcTicks < b.deliveryTime.utcTicks;
    });
    Save();
    EventLog::Record("NotificationScheduled",
                     {{"id", notification.id},
                      {"title", notification.title},
                      {"time", LocalClock::FormatRoundTrip(notification.deliveryTime)}});
    return true;
}

void FileNotificationService::CancelAll() {
    Load();
    _scheduled.clear();
    Save();
    EventLog::Record("NotificationsCancelled", {});
}

std::vector<LocalNotification> FileNotificationService::Scheduled() const {
    Load();
    return _scheduled;
}

}  // namespace engine
