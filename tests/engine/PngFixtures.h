#pragma once

// PNG bytes made in memory, for the tests and the benchmarks (no gtest here).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <stb/stb_image_write.h>

#include "engine/base/Types.h"

namespace fixtures {

using PixelColors = std::function<engine::Color4B(int x, int row)>;

inline std::vector<uint8_t> rgbaPixels(int width, int height, const PixelColors& colorAt) {
    std::vector<uint8_t> pixels;
    for (int row = 0; row < height; ++row) {
        for (int x = 0; x < width; ++x) {
            const engine::Color4B c = colorAt(x, row);
            pixels.insert(pixels.end(), {c.r, c.g, c.b, c.a});
        }
    }
    return pixels;
}

// The bytes of a PNG whose pixel at (x, row from the top) is colorAt(x, row).
inline std::string pngOf(int width, int height, const PixelColors& colorAt) {
    const std::vector<uint8_t> pixels = rgbaPixels(width, height, colorAt);
    std::string bytes;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
        },
        &bytes, width, height, 4, pixels.data(), width * 4);
    return bytes;
}

}  // namespace fixtures
