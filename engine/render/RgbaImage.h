#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Types.h"

namespace engine {

// An image in memory: RGBA, 8 bits a channel, rows from the top.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;

    RgbaImage() = default;
    // empty when a side is not positive
    RgbaImage(int w, int h, const Color4B& fill);

    bool isEmpty() const { return pixels.empty(); }
    // the pixel at column x, row y counted from the top; transparent black outside
    Color4B pixelAt(int x, int y) const;
};

// A copy scaled to the given size with stb's resampler; empty when a side is
// not positive.
RgbaImage scaledImage(const RgbaImage& image, int width, int height);

// Writes the image as a PNG file with stb's writer; false (with a reason)
// when it cannot.
bool writePng(const RgbaImage& image, const std::string& path, std::string& error);

}  // namespace engine
