// Queues capture requests (refused with a message when nothing is drawn) and writes them after the
// frame: reads the framebuffer, flips GL's bottom-up rows, optionally upscales bilinearly and saves a PNG.
#include "engine/platform/Screenshot.h"

#include <GLES3/gl3.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/render/RenderContext.h"

namespace engine {
namespace {
// Capture only queues a request; WritePending later serves the whole queue from a single
// framebuffer read, so requests made in the same frame show the same picture at their own scales.
// WritePending needs the GL context current and the finished frame still in the framebuffer, so it
// belongs before the buffer swap. The queue is one static list without locking, which ties both
// calls to one thread.
struct Request {
    std::string path;
    int superSize = 1;
};
std::vector<Request>& Requests() {
    static std::vector<Request> r;
    return r;
}
}  // namespace

// True means queued, not written; a failed write shows up later in WritePending's result. The
// scale is held to 1 to 8, so 0 becomes 1 and 20 becomes 8.
bool Screenshot::Capture(const std::string& path, int superSize) {
    if (!RenderContext::GlReady()) {
        Log::Error("Screenshot not taken: nothing is drawn in this run (" + path + ")");
        return false;
    }
    Requests().push_back({path, std::clamp(superSize, 1, 8)});
    return true;
}

bool Screenshot::Pending() {
    return !Requests().empty();
}

bool Screenshot::WritePending(int width, int height) {
    if (Requests().empty()) return true;
    const std::vector<uint8_t> pixels = ReadFramebuffer(width, height);
    bool ok = true;
    // One failed file is logged and the rest are still written; the result is true only if all
    // succeeded.
    for (const Request& request : Requests()) {
        std::string error;
        const int s = request.superSize;
        if (!WritePng(request.path, width * s, height * s, s > 1 ? Upscale(pixels, width, height, s) : pixels,
                      error)) {
            Log::Error(error);
            ok = false;
        }
    }
    // Failed requests are dropped too, so a bad path is not tried again every frame.
    Requests().clear();
    return ok;
}

// A buffer too short for the stated size gives an all-zero image of the enlarged size.
std::vector<uint8_t> Screenshot::Upscale(const std::vector<uint8_t>& rgba, int width, int height, int factor) {
    const int w = width * factor, h = height * factor;
    std::vector<uint8_t> out(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) return out;
    // Bilinear between pixel centres, edges clamped: smoother than repeated pixels for a picture.
    for (int y = 0; y < h; ++y) {
        // Maps an output pixel's centre back to source coordinates. At factor 2, output 3 gives
        // 3.5 / 2 - 0.5 = 1.25: source pixel 1 blended a quarter of the way to pixel 2. Output 0
        // gives -0.25, clamped to 0.
        const float sy = std::clamp((static_cast<float>(y) + 0.5f) / factor - 0.5f, 0.0f, height - 1.0f);
        const int y0 = static_cast<int>(sy), y1 = std::min(y0 + 1, height - 1);
        const float fy = sy - static_cast<float>(y0);
        for (int x = 0; x < w; ++x) {
            const float sx = std::clamp((static_cast<float>(x) + 0.5f) / factor - 0.5f, 0.0f, width - 1.0f);
            const int x0 = static_cast<int>(sx), x1 = std::min(x0 + 1, width - 1);
            const float fx = sx - static_cast<float>(x0);
            for (int c = 0; c < 4; ++c) {
                const auto at = [&](int px, int py) {
                    return static_cast<float>(rgba[(static_cast<size_t>(py) * width + px) * 4 + c]);
                };
                // Blends along x in both rows, then between the rows.
                const float top = at(x0, y0) + (at(x1, y0) - at(x0, y0)) * fx;
                const float bottom = at(x0, y1) + (at(x1, y1) - at(x0, y1)) * fx;
                out[(static_cast<size_t>(y) * w + x) * 4 + c] =
                    static_cast<uint8_t>(std::lround(top + (bottom - top) * fy));
            }
        }
    }
    return out;
}

std::vector<uint8_t> Screenshot::ReadFramebuffer(int width, int height) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL rows run bottom-up; image files run top-down.
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> tmp(row);
    // Swaps rows from the outside in; with an odd height the middle row stays put, as row 2 of 5.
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

// Reports failure through `error` and leaves logging to the caller.
bool Screenshot::WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
                          std::string& error) {
    if (width <= 0 || height <= 0 ||
        rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        error = "Screenshot not written: bad image size for " + path;
        return false;
    }
    std::error_code ec;
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // A failure here is not checked, as the write below then fails and reports it.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
        error = "Screenshot not written: cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace engine
