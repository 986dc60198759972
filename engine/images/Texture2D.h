#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

enum class PixelFormat { RGBA8888, RGB888, RGB565, RGBA4444, RGB5A1, A8 };

// A decoded image. Headless: its size and format are kept, and its pixels are
// decoded only when something asks for them (the host's renderer).
class Texture2D : public Ref {
public:
    static Texture2D* create(int pixelsWide, int pixelsHigh, const std::string& key);

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const { return Size(static_cast<float>(width_), static_cast<float>(height_)); }
    const std::string& getKey() const { return key_; }
    PixelFormat getPixelFormat() const { return format_; }

    // The image's pixels: RGBA, 8 bits a channel, rows from the top, decoded
    // with stb on the first call from the bytes kept with setImageBytes, else
    // from the file the key names. Empty when neither gives an image of the
    // texture's size.
    const std::vector<uint8_t>& getPixels() const;
    // the encoded image (PNG, JPEG, ...) of a texture that no file backs
    void setImageBytes(std::string bytes);

    // the format that new textures take
    static void setDefaultAlphaPixelFormat(PixelFormat format);
    static PixelFormat getDefaultAlphaPixelFormat();

private:
    Texture2D(int w, int h, std::string key);
    int width_;
    int height_;
    std::string key_;
    PixelFormat format_;
    std::shared_ptr<const std::string> imageBytes_;
    mutable std::vector<uint8_t> pixels_;
    mutable bool decoded_ = false;
};

}  // namespace engine
