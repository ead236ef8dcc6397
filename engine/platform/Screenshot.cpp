/*
 * Saves the drawn frame as PNG files in two steps. Capture only queues a path; WritePending later
 * reads the framebuffer once and writes that image to each queued path. WritePending needs a
 * current GL context and must run while the finished frame is still in the framebuffer being read.
 */
#include "engine/platform/Screenshot.h"

#include <GLES3/gl3.h>
#include <stb_image_write.h>

#include <cstring>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/render/RenderContext.h"

namespace engine {
namespace {
std::vector<std::string>& Requests() {
    static std::vector<std::string> r;
    return r;
}
}  // namespace

// True means queued, not written; write failures surface in WritePending.
bool Screenshot::Capture(const std::string& path) {
    if (!RenderContext::GlReady()) {
        Log::Error("Screenshot not taken: nothing is drawn in this run (" + path + ")");
        return false;
    }
    Requests().push_back(path);
    return true;
}

bool Screenshot::Pending() {
    return !Requests().empty();
}

bool Screenshot::WritePending(int width, int height) {
    if (Requests().empty()) return true;
    const std::vector<uint8_t> pixels = ReadFramebuffer(width, height);
    bool ok = true;
    for (const std::string& path : Requests()) {
        std::string error;
        if (!WritePng(path, width, height, pixels, error)) {
            Log::Error(error);
            ok = false;
        }
    }
    // Failed paths are dropped too, so they are not retried on the next frame.
    Requests().clear();
    return ok;
}

std::vector<uint8_t> Screenshot::ReadFramebuffer(int width, int height) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    // Rows must be tightly packed to match the buffer: at width 3 a row is 12 bytes, which an
    // alignment of 8 would pad to 16.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL rows run bottom-up; image files run top-down.
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> tmp(row);
    // Swaps rows from both ends; with height 5, rows 0 and 4 and rows 1 and 3 trade places while
    // row 2 stays.
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* a = pixels.data() + static_cast<size_t>(y) * row;
        uint8_t* b = pixels.data() + static_cast<size_t>(height - 1 - y) * row;
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
    for (size_t i = 3; i < pixels.size(); i += 4)
        pixels[i] = 255;  // the window has no transparency
    return pixels;
}

bool Screenshot::WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
                          std::string& error) {
    if (width <= 0 || height <= 0 ||
        rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        error = "Screenshot not written: bad image size for " + path;
        return false;
    }
    std::error_code ec;
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // With the error code a failure here does not throw; the write below then fails and reports
    // it.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
        error = "Screenshot not written: cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace engine
