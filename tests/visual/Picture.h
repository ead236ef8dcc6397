#pragma once
// A PNG screenshot read back for checks, and the colour distance the visual tests compare with.
// (stb_image's implementation is compiled once, in ShowcaseTest.cpp.)
#include <stb/stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace visualtest {

struct Picture {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;

    bool Load(const std::string& path) {
        int n = 0;
        unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
        if (!data) return false;
        rgba.assign(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
        stbi_image_free(data);
        return true;
    }
    /// The pixel at (x, y), y from the top; clamped to the picture.
    engine::Color Pixel(int x, int yTop) const {
        const int px = std::clamp(x, 0, w - 1), py = std::clamp(yTop, 0, h - 1);
        const uint8_t* p =
            &rgba[(static_cast<size_t>(py) * static_cast<size_t>(w) + static_cast<size_t>(px)) * 4];
        return engine::Color(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1);
    }
    /// Mean colour of the (2r+1)^2 block around (x, y), y from the top.
    engine::Color Mean(int x, int yTop, int r) const {
        float cr = 0, cg = 0, cb = 0;
        int count = 0;
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx) {
                const engine::Color c = Pixel(x + dx, yTop + dy);
                cr += c.r;
                cg += c.g;
                cb += c.b;
                ++count;
            }
        return engine::Color(cr / count, cg / count, cb / count, 1);
    }
};

inline float Distance(const engine::Color& a, const engine::Color& b) {
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
}

}  // namespace visualtest
