/*
 * Records a texture's size, key and format up front and puts off decoding until getPixels is first
 * called. create is the only way to make one, and setImageBytes replaces the source and drops
 * earlier pixels, so the next getPixels decodes again. The shared default format is copied at
 * construction, so changing it leaves existing textures as they are.
 */
#include "engine/images/Texture2D.h"

#include <stb/stb_image.h>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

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

void Texture2D::setImageBytes(std::string bytes) {
    imageBytes_ = std::make_shared<const std::string>(std::move(bytes));
    pixels_.clear();
    decoded_ = false;
}

const std::vector<uint8_t>& Texture2D::getPixels() const {
    if (decoded_) return pixels_;
    // Set before the attempt, so a failure is neither retried nor logged again until setImageBytes
    // resets it.
    decoded_ = true;
    std::string fileBytes;
    const std::string* bytes = imageBytes_.get();
    if (bytes == nullptr) {
        if (!FileUtils::getInstance()->getData(key_, fileBytes)) {
            ENGINE_LOGW("Texture2D", "no image to decode for %s", key_.c_str());
            return pixels_;
        }
        bytes = &fileBytes;
    }
    if (bytes->empty() || bytes->size() > static_cast<std::size_t>(INT32_MAX)) return pixels_;
    int width = 0;
    int height = 0;
    int channels = 0;
    stbi_uc* decoded = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes->data()),
                                             static_cast<int>(bytes->size()), &width, &height, &channels, 4);
    if (decoded == nullptr || width != width_ || height != height_) {
        ENGINE_LOGW("Texture2D", "cannot decode the image of %s", key_.c_str());
    } else {
        // Asking stb for 4 channels gives four bytes a pixel whatever the source holds: a 2 by 3
        // image fills 24.
        pixels_.assign(decoded, decoded + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    }
    // Also reached after a failed decode; freeing null does nothing.
    stbi_image_free(decoded);
    return pixels_;
}

}  // namespace engine
