#pragma once
// The developer's screenshot tool: a button in the overlay's tools and the settings' key (which works
// while the overlay is open). Captures go into the data folder, numbered, never overwritten. The game
// itself never captures: the tool is installed by the desktop executable only.
#include <string>

namespace engine {
class ContentLibrary;
}

namespace game {

class ScreenshotTakerSettings;

class ScreenshotTaker {
public:
    static constexpr const char* SettingsPath = "settings/ScreenshotTakerSettings.json";
    static constexpr const char* ToolLabel = "Take screenshot";

    /// Reads the settings from the content and adds the tool to the overlay; false (with a warning)
    /// when the settings can't be read: then there is no tool.
    static bool Install(engine::ContentLibrary& library);
    /// With the settings enabled: a capture at SuperSize times the window into the next free path.
    static void TakeScreenshot();
};

}  // namespace game
