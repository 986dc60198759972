/*
 * Creates, reads, resizes and saves RGBA images held in memory. Rows are packed without padding,
 * so each row is width * 4 bytes and that is the stride given to stb.
 */
#include "engine/render/RgbaImage.h"

#include <cerrno>
#include <cstring>

#include <stb/stb_image_resize.h>
#include <stb/stb_image_write.h>

namespace engine {

RgbaImage::RgbaImage(int w, int h, const Color4B& fill) {
    if (w <= 0 || h <= 0) return;
    width = w;
    height = h;
    pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = fill.r;
        pixels[i + 1] = fill.g;
        pixels[i + 2] = fill.b;
        pixels[i + 3] = fill.a;
    }
}

Color4B RgbaImage::pixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return Color4B(0, 0, 0, 0);
    // The offset counts whole rows first, then columns, four bytes each: in an image 10 wide, the
    // pixel at (2, 1) starts at byte (1 * 10 + 2) * 4 = 48.
    const uint8_t* p = &pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x) * 4];
    return Color4B(p[0], p[1], p[2], p[3]);
}

RgbaImage scaledImage(const RgbaImage& image, int width, int height) {
    RgbaImage scaled(width, height, Color4B(0, 0, 0, 0));
    // An empty source has no texels to sample, so it gives an empty result too.
    if (scaled.isEmpty() || image.isEmpty()) return RgbaImage();
    if (width == image.width && height == image.height) return image;
    stbir_resize_uint8(image.pixels.data(), image.width, image.height, image.width * 4, scaled.pixels.data(), width,
                       height, width * 4, 4);
    return scaled;
}

bool writePng(const RgbaImage& image, const std::string& path, std::string& error) {
    if (image.isEmpty()) {
        error = "the image is empty";
        return false;
    }
    // Cleared first so that an older failure elsewhere is not reported as the reason for this one.
    errno = 0;
    if (stbi_write_png(path.c_str(), image.width, image.height, 4, image.pixels.data(), image.width * 4) == 0) {
        error = errno != 0 ? std::strerror(errno) : "the PNG writer failed";
        return false;
    }
    return true;
}

}  // namespace engine
