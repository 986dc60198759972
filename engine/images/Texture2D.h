#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

enum class PixelFormat { RGBA8888, RGB888, RGB565, RGBA4444, RGB5A1, A8 };

// A decoded image. Headless: only its size and format are kept.
class Texture2D : public Ref {
public:
    static Texture2D* create(int pixelsWide, int pixelsHigh, const std::string& key);

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const { return Size(static_cast<float>(width_), static_cast<float>(height_)); }
    const std::string& getKey() const { return key_; }
    PixelFormat getPixelFormat() const { return format_; }

    // the format that new textures take
    static void setDefaultAlphaPixelFormat(PixelFormat format);
    static PixelFormat getDefaultAlphaPixelFormat();

private:
    Texture2D(int w, int h, std::string key);
    int width_;
    int height_;
    std::string key_;
    PixelFormat format_;
};

}  // namespace engine
