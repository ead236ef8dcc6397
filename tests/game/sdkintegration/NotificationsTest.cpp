// The daily-reward reminders on the notification service's file stand-in: what is scheduled after
// collections, what a later start finds delivered, and a damaged file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/NotificationService.h"
#include "engine/storage/DataFolder.h"
#include "engine/time/LocalClock.h"
#include "game/Frame/PlatformSelector.h"
#include "game/SDKIntegration/Notifications.h"

namespace {

using engine::LocalTime;

class NotificationsTest : public ::testing::Test {
protected:
    NotificationsTest() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ragline-notify-XXXXXX").string();
        EXPECT_NE(::mkdtemp(pattern.data()), nullptr);
        _root = pattern;
        engine::DataFolder::Set(_root);
        UseServiceAt(Noon(0));
        runtime.CreateScene("start");
    }
    ~NotificationsTest() override {
        engine::NotificationService::Use(nullptr);
        engine::DataFolder::UseDefault();
        std::error_code ec;
        std::filesystem::remove_all(_root, ec);
    }

    /// A fresh service, as a new start of the game has, whose "now" is `now`.
    void UseServiceAt(const LocalTime& now) {
        auto service = std::make_unique<engine::FileNotificationService>();
        service->SetClock(now);
        engine::NotificationService::Use(std::move(service));
    }
    /// Noon of day `day` (from a fixed Monday), two hours east of UTC.
    static LocalTime Noon(int day) {
        LocalTime t{0, 120};
        t.utcTicks = (20'000 + day) * LocalTime::TicksPerDay + 10 * 3600 * LocalTime::TicksPerSecond;
        return t;
    }
    game::Notifications* Start() {
        engine::GameObject* go = engine::GameObject::Create("Notifications");
        return go->AddComponent<game::Notifications>();
    }
    /// A collection of the daily bonus: every reminder cancelled, then one at noon of each of the next days.
    static void Collect(game::Notifications& n, int today, int days, const std::string& body) {
        n.ClearNotifications();
        for (int d = 1; d <= days; ++d)
            n.CreateNotify("Daily Reward", body, Noon(today + d));
    }
    nlohmann::json File() const {
        std::ifstream in(_root / engine::FileNotificationService::FileName);
        return nlohmann::json::parse(in);
    }

    std::filesystem::path _root;
    engine::Runtime runtime;
    engine::LogCapture log;
};

TEST_F(NotificationsTest, OnlyTheRemindersOfTheLastOfTwoCollectionsAreScheduled) {
    game::Notifications* n = Start();
    ASSERT_EQ(game::Notifications::Instance(), n);
    Collect(*n, 0, 3, "first");
    Collect(*n, 1, 2, "second");
    const auto list = File()["notifications"];
    ASSERT_EQ(list.size(), 2u);
    for (size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i]["body"], "second");
        EXPECT_EQ(list[i]["title"], "Daily Reward");
        EXPECT_EQ(list[i]["time"], engine::LocalClock::FormatRoundTrip(Noon(2 + static_cast<int>(i))));
        EXPECT_EQ(list[i]["channel"], "0");
    }
    EXPECT_NE(list[0]["id"], list[1]["id"]);
    EXPECT_TRUE(log.Contains("Notification created. Notification time: " +
                             engine::LocalClock::FormatRoundTrip(Noon(2))));
}

TEST_F(NotificationsTest, TheIconFollowsThePlatform) {
    struct Case {
        game::PlatformType platform;
        const char* icon;
    };
    // The platform is the selector's, taken when it is created (a bare one: no settings to start).
    const auto selectPlatform = [](game::PlatformType platform) {
        game::PlatformSelector::SetLaunchPlatform(platform);
        engine::GameObject* selector = engine::GameObject::Create("PlatformSelector");
        selector->AddComponent<game::PlatformSelector>();
        engine::Object::DestroyImmediate(selector);
    };
    for (const Case c :
         {Case{game::PlatformType::IOS, "icon_ios"}, Case{game::PlatformType::Android, "icon_andorid"}}) {
        selectPlatform(c.platform);
        game::Notifications* n = Start();
        Collect(*n, 0, 1, "b");
        EXPECT_EQ(File()["notifications"][0]["icon"], c.icon);
        engine::Object::DestroyImmediate(n->gameObject());
    }
    selectPlatform(game::PlatformType::Android);
}

TEST_F(NotificationsTest, ALaterStartLogsThePassedRemindersAsDeliveredAndKeepsTheRest) {
    Collect(*Start(), 0, 3, "come back");
    // Two days and a minute later the game starts again.
    UseServiceAt(Noon(2).AddSeconds(60));
    engine::EventLog::Capture events;
    engine::Object::DestroyImmediate(game::Notifications::Instance()->gameObject());
    Start();
    EXPECT_EQ(events.Count("NotificationDelivered"), 2);
    const auto list = File()["notifications"];
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]["time"], engine::LocalClock::FormatRoundTrip(Noon(3)));
    // A new reminder does not reuse the number of one still scheduled.
    game::Notifications::Instance()->CreateNotify("Daily Reward", "x", Noon(4));
    const auto after = File()["notifications"];
    ASSERT_EQ(after.size(), 2u);
    EXPECT_NE(after[0]["id"], after[1]["id"]);
}

TEST_F(NotificationsTest, ADamagedFileIsKeptAsideAndNewRemindersAreScheduled) {
    // Hand-edited or half-written: each is kept aside whole, with a warning, and the game goes on.
    const char* damaged[] = {
        R"({"notifications": [{"id": 1, "time": "yesterday"}]})",
        R"({"notifications": [{"id": "7", "time": "2026-06-02T12:00:00Z"}]})",
        R"({"notifications": [{"id": 3, "title": 12, "time": "2026-06-02T12:00:00Z"}]})",
        R"({"notifications": [{"id": 2147483647, "time": "2026-06-02T12:00:00Z"}]})",
        R"({"notifications": [{"id": 1e300, "time": "2026-06-02T12:00:00Z"}]})",
        R"({"notifications": [{"id": -1, "time": "2026-06-02T12:00:00Z"}]})",
        R"({"notifications": [{"id": 1, "ti)",
    };
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        std::filesystem::remove(_root / "notifications.json.damaged");
        {
            std::ofstream out(_root / engine::FileNotificationService::FileName);
            out << text;
        }
        log.Clear();
        UseServiceAt(Noon(0));
        game::Notifications* n = Start();
        EXPECT_TRUE(log.Contains("notifications.json can't be read", engine::LogLevel::Warning));
        std::ifstream aside(_root / "notifications.json.damaged");
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), text);
        Collect(*n, 0, 1, "fresh");
        EXPECT_EQ(File()["notifications"].size(), 1u);
        engine::Object::DestroyImmediate(n->gameObject());
    }
}

// Ids up to the one below the largest int are kept; the next reminder then takes an id none of them
// holds rather than running past the largest.
TEST_F(NotificationsTest, RemindersKeptWithTheLargestIdsStillLeaveRoomForANewOne) {
    {
        std::ofstream out(_root / engine::FileNotificationService::FileName);
        out << R"({"notifications": [{"id": 0, "time": "2099-01-01T12:00:00Z"},)"
            << R"({"id": 2147483646, "time": "2099-01-02T12:00:00Z"}]})";
    }
    auto& service = engine::NotificationService::Get();
    service.Initialize({});
    ASSERT_EQ(service.Scheduled().size(), 2u);
    auto fresh = service.CreateNotification();
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->id, 1);
    fresh->deliveryTime = Noon(3);
    EXPECT_TRUE(service.Schedule(*fresh));
    UseServiceAt(Noon(0));
    engine::NotificationService::Get().Initialize({});
    EXPECT_EQ(engine::NotificationService::Get().Scheduled().size(), 3u);
    EXPECT_FALSE(std::filesystem::exists(_root / "notifications.json.damaged"));
}

}  // namespace
