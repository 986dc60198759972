/*
 * Helpers for tests that compare rendered pixels: they write PNG files from a colour function,
 * look up a pixel by its world position and compare colours with a tolerance.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "ImageFixtures.h"
#include "PngFixtures.h"
#include "engine/base/Types.h"
#include "engine/render/RgbaImage.h"

namespace fixtures {

inline std::string writePng(const std::string& path, int width, int height, const PixelColors& colorAt) {
    return writeFile(path, pngOf(width, height, colorAt));
}

inline std::string writeFlatPng(const std::string& path, int width, int height, engine::Color4B color) {
    return writePng(path, width, height, [color](int, int) { return color; });
}

// the pixel that holds a point of world coordinates (y up from the bottom)
inline engine::Color4B worldPixel(const engine::RgbaImage& image, float x, float y) {
    // Image rows count from the top, so y is flipped: in an image 100 high, y = 65.5 is row 99 -
    // 65 = 34. Floor keeps -0.5 out of column 0, where a plain cast would put it.
    return image.pixelAt(static_cast<int>(std::floor(x)), image.height - 1 - static_cast<int>(std::floor(y)));
}

// The tolerance holds for each channel by itself, alpha included. The result carries both colours,
// so a failed EXPECT_TRUE prints them.
inline testing::AssertionResult colorNear(const engine::Color4B& actual, const engine::Color4B& expected,
                                          int tolerance = 0) {
    const int d[] = {actual.r - expected.r, actual.g - expected.g, actual.b - expected.b, actual.a - expected.a};
    for (int v : d) {
        if (std::abs(v) > tolerance) {
            // The int casts make the channels print as numbers instead of characters.
            return testing::AssertionFailure()
                   << "got (" << int(actual.r) << "," << int(actual.g) << "," << int(actual.b) << "," << int(actual.a)
                   << "), expected (" << int(expected.r) << "," << int(expected.g) << "," << int(expected.b) << ","
                   << int(expected.a) << ")";
        }
    }
    return testing::AssertionSuccess();
}

constexpr engine::Color4B kBlack{0, 0, 0, 255};
constexpr engine::Color4B kWhite{255, 255, 255, 255};
constexpr engine::Color4B kRed{255, 0, 0, 255};
constexpr engine::Color4B kGreen{0, 255, 0, 255};
constexpr engine::Color4B kBlue{0, 0, 255, 255};
constexpr engine::Color4B kClear{0, 0, 0, 0};

}  // namespace fixtures
