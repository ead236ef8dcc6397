// The scheduled reminders ("notifications.json") as a phone may hold them: half-written, hand-edited,
// from another build. Whatever the bytes, the service starts: a file it can't read is kept aside byte
// for byte and the log names it; a file it reads keeps its reminders through a new one scheduled, and
// what it wrote reads again.
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/platform/NotificationService.h"
#include "engine/storage/DataFolder.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    namespace fs = std::filesystem;
    const fs::path dir = fuzz::Scratch() / "notifications";
    fs::remove_all(dir);
    fs::create_directories(dir);
    engine::DataFolder::Set(dir);
    const std::string name = engine::FileNotificationService::FileName;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    fuzz::WriteFile(dir / name, bytes);

    // Reminders due by then are delivered (dropped) at the start; the rest must all be kept.
    const auto now = engine::LocalClock::ParseRoundTrip("2026-06-01T12:00:00+00:00");
    if (!now) __builtin_trap();
    engine::LogCapture log;
    engine::FileNotificationService service;
    service.SetClock(*now);
    service.Initialize({{"reminders", "Reminders", ""}});
    const auto held = service.Scheduled();
    const bool keptAside = fs::exists(dir / (name + ".damaged"));
    if (keptAside) {
        if (fuzz::ReadFile(dir / (name + ".damaged")) != bytes) __builtin_trap();
        if (!log.Contains(name, engine::LogLevel::Warning)) __builtin_trap();
        if (!held.empty()) __builtin_trap();  // a damaged file schedules nothing
    }

    auto extra = service.CreateNotification();
    if (!extra) __builtin_trap();
    for (const auto& n : held)
        if (n.id == extra->id) __builtin_trap();  // a new reminder never takes the id of a kept one
    extra->title = "Bonus";
    extra->deliveryTime = now->AddSeconds(3600);
    if (!service.Schedule(*extra)) __builtin_trap();

    engine::DataFolder::Set(dir);  // a new generation: the next service reads the file again
    engine::FileNotificationService again;
    again.SetClock(*now);
    again.Initialize({{"reminders", "Reminders", ""}});
    if (fs::exists(dir / (name + ".damaged")) != keptAside) __builtin_trap();  // what it wrote, it reads
    if (again.Scheduled().size() != held.size() + 1) __builtin_trap();
    return 0;
}
