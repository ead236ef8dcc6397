/*
 * Picks the file name for the next capture and describes the tool's settings to the reflection
 * system, including the limits that loaded values are checked against.
 */
#include "game/SDKIntegration/ScreenshotTakerSettings.h"

#include <filesystem>

#include "engine/content/Reflection.h"
#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"

namespace game {

std::string ScreenshotTakerSettings::GetScreenPath() {
    std::filesystem::path folder;
    try {
        folder = engine::DataFolder::File(SavePath);
    } catch (const engine::DataFolderError& e) {
        engine::Log::Error(e.what());
        return {};
    }
    // The search restarts at 0 on each call, so with numbers 0, 1 and 3 on disk it returns number
    // 2. Nothing is reserved: a second call before the file is written gives the same path.
    for (_shotIndex = 0; _shotIndex < MaxScreensCount; ++_shotIndex) {
        const std::filesystem::path path = folder / ("Screenshot_" + std::to_string(_shotIndex) + ".png");
        std::error_code ec;
        // A failed existence check does not count as a free name; the search moves on to the next
        // number.
        if (!std::filesystem::exists(path, ec) && !ec) return path.string();
    }
    engine::Log::Error("Screens count more then {0}. You must to delete them or copy to other folder.",
                       MaxScreensCount);
    return {};
}

void ScreenshotTakerSettings::Reflect(engine::TypeBuilder<ScreenshotTakerSettings>& t) {
    t.Field("Enabled", &ScreenshotTakerSettings::Enabled)
        .Field("SavePath", &ScreenshotTakerSettings::SavePath)
        .Field("ScreenKey", &ScreenshotTakerSettings::ScreenKey)
        .Field("MaxScreensCount", &ScreenshotTakerSettings::MaxScreensCount)
        .Field("SuperSize", &ScreenshotTakerSettings::SuperSize)
        .Validate([](const ScreenshotTakerSettings& s, std::vector<std::string>& faults) {
            // Below 1 the search loop would never run and no capture could get a path.
            if (s.MaxScreensCount < 1) faults.push_back("MaxScreensCount must be at least 1");
            if (s.SuperSize < 1 || s.SuperSize > 8) faults.push_back("SuperSize must be 1..8");
            // An absolute path would not be placed under the data folder.
            if (std::filesystem::path(s.SavePath).is_absolute())
                faults.push_back("SavePath must be inside the data folder");
        });
}

}  // namespace game
