#pragma once
// The device's vibration, as game code asks for it.

namespace engine {

/// The device's vibration. Every request is written to the event log ("Haptic"), so headless runs
/// show it; the first haptic device is opened on the first request, and where there is none (or no
/// window: headless) nothing vibrates and nothing is reported.
class Haptics {
public:
    /// A short, light tap.
    static void LightImpact();
    /// Closes the device, if one was opened (the next request opens it again).
    static void Close();
};

}  // namespace engine
