#pragma once
#include <string>

#include "engine/input/KeyCode.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

/// The screenshot tool's settings (content/settings/ScreenshotTakerSettings.json).
class ScreenshotTakerSettings {
public:
    bool Enabled = true;
    /// Folder of the captures, inside the data folder.
    std::string SavePath = "_Workspace/Screenshots/";
    engine::KeyCode ScreenKey = engine::KeyCode::Space;
    int MaxScreensCount = 500;
    /// The capture is this many times the window's size.
    int SuperSize = 2;

    /// The settings in use (null before Init).
    static ScreenshotTakerSettings* Instance() { return _instance; }
    /// Makes these the settings in use.
    void Init() { _instance = this; }
    /// The full path of the first free "Screenshot_{n}.png" (n from 0, gaps filled first); empty, with
    /// an error line, when all MaxScreensCount numbers are taken. Existing files are never reused.
    std::string GetScreenPath();

    static void Reflect(engine::TypeBuilder<ScreenshotTakerSettings>& t);

private:
    int _shotIndex = 0;
    static inline ScreenshotTakerSettings* _instance = nullptr;
};

}  // namespace game
