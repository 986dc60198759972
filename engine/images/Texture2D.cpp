#include "engine/images/Texture2D.h"

namespace engine {
namespace {
PixelFormat defaultFormat = PixelFormat::RGBA8888;
}

Texture2D::Texture2D(int w, int h, std::string key)
    : width_(w), height_(h), key_(std::move(key)), format_(defaultFormat) {}

Texture2D* Texture2D::create(int pixelsWide, int pixelsHigh, const std::string& key) {
    if (pixelsWide <= 0 || pixelsHigh <= 0) return nullptr;
    return autoreleasedOrNull(new (std::nothrow) Texture2D(pixelsWide, pixelsHigh, key), true);
}

void Texture2D::setDefaultAlphaPixelFormat(PixelFormat format) { defaultFormat = format; }

PixelFormat Texture2D::getDefaultAlphaPixelFormat() { return defaultFormat; }

}  // namespace engine
