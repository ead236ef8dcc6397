#pragma once
// Screen capture to a PNG file. The window loop writes a requested capture right after the frame is
// drawn and before the developer overlay, so a capture shows the game as the player sees it.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Screenshot {
public:
    /// Asks for a PNG of the current frame at `path` (folders are created). False, with an error line,
    /// where nothing is drawn (headless runs). `superSize` > 1 writes the picture that many times the
    /// window's size (the frame scaled up smoothly).
    static bool Capture(const std::string& path, int superSize = 1);
    /// Whether a capture waits for the end of the frame.
    static bool Pending();
    /// Window loop: writes every waiting capture from the drawn framebuffer; false if one failed.
    static bool WritePending(int width, int height);
    /// Top-down RGBA pixels `factor` times as wide and high, filtered bilinearly.
    static std::vector<uint8_t> Upscale(const std::vector<uint8_t>& rgba, int width, int height, int factor);
    /// Reads the bound framebuffer (bottom-up) into top-down RGBA rows.
    static std::vector<uint8_t> ReadFramebuffer(int width, int height);
    /// Writes top-down RGBA pixels as a PNG; false with `error` on failure.
    static bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
                         std::string& error);
};

}  // namespace engine
