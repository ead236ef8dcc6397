/*
 * Connects the screenshot settings to an overlay tool. Install loads the settings, makes them
 * current and registers the tool; TakeScreenshot later finds them through their shared instance.
 */
#include "game/SDKIntegration/ScreenshotTaker.h"

#include "engine/content/ContentLibrary.h"
#include "engine/core/Log.h"
#include "engine/platform/Overlay.h"
#include "engine/platform/Screenshot.h"
#include "game/SDKIntegration/ScreenshotTakerSettings.h"

namespace game {

bool ScreenshotTaker::Install(engine::ContentLibrary& library) {
    // Init stores a raw pointer to the settings, so the handle is static and outlasts this call.
    static engine::Asset<ScreenshotTakerSettings> settings;
    settings = library.LoadAsset<ScreenshotTakerSettings>(SettingsPath);
    if (!settings) {
        engine::Log::Warning("No screenshot tool: {0} can't be read", SettingsPath);
        return false;
    }
    settings->Init();
    engine::Overlay::AddTool(ToolLabel, &ScreenshotTaker::TakeScreenshot, settings->ScreenKey);
    return true;
}

void ScreenshotTaker::TakeScreenshot() {
    ScreenshotTakerSettings* settings = ScreenshotTakerSettings::Instance();
    // Checked at each capture: with Enabled off the tool stays in the overlay but does nothing.
    if (!settings || !settings->Enabled) return;
    const std::string path = settings->GetScreenPath();
    if (path.empty()) return;
    if (engine::Screenshot::Capture(path, settings->SuperSize))
        engine::Log::Info("Screenshot created at path: " + path);
}

}  // namespace game
